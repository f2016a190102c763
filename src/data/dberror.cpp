/*
 * Turns an errno value into a Japanese reason for the error box. The common disk and permission
 * failures get fixed wording; any other code falls back to strerror in the local encoding.
 */
#include "dberror.h"

#include <cerrno>
#include <cstring>

QString ioReason(int error)
{
    switch (error) {
    case ENOSPC: case EDQUOT: return "ディスクがいっぱいです";
    case EROFS: return "読み取り専用のディスクです";
    case EACCES: case EPERM: return "書き込む権限がありません";
    case EISDIR: return "ファイルの場所にフォルダーがあります";
    case ENOENT: return "ファイルがありません";
    case EIO: return "ディスクの読み書きに失敗しました";
    case ENODEV: return "通常のファイルではありません";
    case EFBIG: return "ファイルが大きすぎます";
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}
