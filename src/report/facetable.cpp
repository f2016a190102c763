#include "facetable.h"

#include "cardcanvas.h"
#include "fontfile.h"
#include "pdfface.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <hb-ot.h>

#include <map>
#include <memory>

namespace {

struct FaceName {
    const char* name;
    const char* family;
};

// Names match only exactly, after any @ is removed; a name that matches no entry is kept as the
// family. Both Mincho names share one family, and so one FontFace.
const FaceName faceNames[] {
    {"ＭＳ 明朝", "IPAexMincho"},
    {"ＭＳ Ｐ明朝", "IPAexMincho"},
    {"ＭＳ ゴシック", "IPAGothic"}, // fixed-pitch like the original, so columns of digits line up
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"HG正楷書体-PRO", "KouzanBrushFont"},
};

// Indexed by VerticalFaceName: choices 0 and 1 pick the first two faces, and any other value,
// negative ones too, picks the last.
const char* const verticalFaces[] {"@ＭＳ 明朝", "@ＭＳ ゴシック", "@HG正楷書体-PRO"};

// Faces live until the application goes, never longer: their fonts belong to its font database.
std::map<QString, std::unique_ptr<FontFace>>& cache()
{
    static std::map<QString, std::unique_ptr<FontFace>> faces;
    // The post routine is registered only on the first call; it empties the cache when the
    // application object is destroyed.
    static const bool cleanup = [] {
        qAddPostRoutine([] { faces.clear(); });
        return true;
    }();
    Q_UNUSED(cleanup);
    return faces;
}

hb_blob_t* referenceTable(hb_face_t*, hb_tag_t tag, void* userData)
{
    // Unpacks the four-byte tag, high byte first, into the NUL-terminated name that fontTable
    // takes.
    const char name[5] {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    auto* bytes = new QByteArray(static_cast<const QRawFont*>(userData)->fontTable(name));
    // A table the font lacks gets no blob, and the QByteArray is freed here because no blob will
    // own it.
    if (bytes->isEmpty()) {
        delete bytes;
        return nullptr;
    }
    // The blob owns the QByteArray and deletes it when HarfBuzz releases the blob, so the bytes
    // outlive this call.
    return hb_blob_create(bytes->constData(), unsigned(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
                          [](void* p) { delete static_cast<QByteArray*>(p); });
}

QFont faceFont(const QString& family)
{
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// The PDF writer embeds only faces it can name by file: the copy is installed from one.
// Invalid when it cannot be.
QRawFont installedCopy(const QByteArray& fontFile, const QString& name)
{
    // Static, so the folder and the files written into it last as long as the program.
    static QTemporaryDir folder;
    QFile file(folder.filePath(name + QStringLiteral(".ttf")));
    // A failed or short write yields an invalid QRawFont, and pdfFont then falls back to the
    // screen face.
    if (!file.open(QIODevice::WriteOnly) || file.write(fontFile) != fontFile.size() || !file.flush())
        return {};
    const int id = QFontDatabase::addApplicationFont(file.fileName());
    // Loads the family the database reports for the file, not name; if that list is empty,
    // value(0) yields an empty family.
    return id < 0 ? QRawFont() : QRawFont::fromFont(faceFont(QFontDatabase::applicationFontFamilies(id).value(0)));
}

} // namespace

QString FaceTable::placeholderFamily()
{
    // Built and registered once, from a font generated in memory; the family is empty if
    // registration fails.
    static const QString family = [] {
        const QString name = QStringLiteral("KasumiwaGaiji");
        const int id = QFontDatabase::addApplicationFontFromData(PlaceholderFontFile(name));
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

QFont FaceTable::screenFont()
{
    QFont font(QStringLiteral("IPAexGothic"), 10);
    // The later families are tried in order for characters the first one lacks.
    font.setFamilies({QStringLiteral("IPAexGothic"), QString::fromLatin1(RareCharacters), placeholderFamily()});
    return font;
}

QString FaceTable::familyFor(const QString& faceName)
{
    // Asking the font database goes through fontconfig each time: remember the answers.
    static QHash<QString, QString> known;
    // Keyed by the name as asked, @ included, so "@X" and "X" are cached separately even though
    // they resolve to the same family.
    auto it = known.constFind(faceName);
    if (it != known.cend())
        return *it;
    QString family = faceName.startsWith(u'@') ? faceName.mid(1) : faceName;
    for (const FaceName& f : faceNames)
        if (family == QString::fromUtf8(f.name))
            family = QString::fromUtf8(f.family);
    return known[faceName] = isInstalled(family) ? family : QString::fromLatin1(MinchoStandIn);
}

bool FaceTable::isInstalled(const QString& family)
{
    return !family.isEmpty() && QFontDatabase::hasFamily(family);
}

QStringList FaceTable::japaneseFamilies()
{
    return QFontDatabase::families(QFontDatabase::Japanese);
}

FontFace& FontFace::forName(const QString& faceName)
{
    const QString family = FaceTable::familyFor(faceName);
    auto& faces = cache();
    auto it = faces.find(family);
    // Names that resolve to one family share a FontFace. The map owns it, and returned references
    // stay valid because map nodes do not move.
    if (it == faces.end())
        it = faces.emplace(family, std::unique_ptr<FontFace>(new FontFace(family))).first;
    return *it->second;
}

FontFace& FontFace::mincho()
{
    return forName(QString::fromLatin1(FaceTable::MinchoStandIn));
}

const QList<FontFace*>& FontFace::fallbacks()
{
    if (!fallbacksFound_) {
        fallbacksFound_ = true;
        for (const QString& family : {QString::fromLatin1(FaceTable::MinchoStandIn),
                                      QString::fromLatin1(FaceTable::RareCharacters), FaceTable::placeholderFamily()}) {
            FontFace* face = &forName(family);
            if (face != this && !fallbacks_.contains(face))
                fallbacks_.append(face);
        }
    }
    return fallbacks_;
}

FontFace::FontFace(const QString& family) : family_(family)
{
    screen_.base = QRawFont::fromFont(faceFont(family));
    // One em per pixel, so this font works in font units like hbFont_.
    screen_.base.setPixelSize(screen_.base.unitsPerEm());
    // HarfBuzz reads tables from screen_.base through referenceTable, so that QRawFont must stay
    // at this address for as long as the face exists.
    hbFace_ = hb_face_create_for_tables(referenceTable, &screen_.base, nullptr);
    hbFont_ = hb_font_create(hbFace_);
    upem_ = int(hb_face_get_upem(hbFace_));
    hb_font_set_scale(hbFont_, upem_, upem_);
    hb_font_extents_t extents {};
    // The 880/120 defaults stay unless the face reports a cell of positive height.
    if (hb_font_get_h_extents(hbFont_, &extents) && extents.ascender - extents.descender > 0) {
        ascent_ = extents.ascender;
        descent_ = -extents.descender;
    }
}

FontFace::~FontFace()
{
    hb_font_destroy(hbFont_);
    hb_face_destroy(hbFace_);
}

const QRawFont& FontFace::Sized::at(double pixelSize)
{
    // Sizes are keyed to a thousandth of a pixel: 12.3456 and 12.3459 both round to the key 12346
    // and share one QRawFont.
    const qint64 key = qRound64(pixelSize * 1000);
    auto it = sizes.find(key);
    if (it == sizes.end()) {
        QRawFont sized = base;
        sized.setPixelSize(pixelSize);
        it = sizes.insert(key, sized);
    }
    return *it;
}

const QRawFont& FontFace::rawFont(double pixelSize)
{
    return screen_.at(pixelSize);
}

const QRawFont& FontFace::pdfFont(double pixelSize, bool verticalForms)
{
    // verticalForms picks the slot, and each slot's base is built only once.
    Sized& copy = pdf_[verticalForms];
    if (!copy.base.isValid()) {
        const QString name = PdfFaceName(family_, verticalForms);
        copy.base = installedCopy(PdfFaceFile(screen_.base, hbFont_, name, verticalForms), name);
        if (!copy.base.isValid())
            copy.base = screen_.base;   // the same drawing, read back as Qt reads the face
        // Like screen_.base, set to one em per pixel before any sizes are taken from it.
        copy.base.setPixelSize(copy.base.unitsPerEm());
    }
    return copy.at(pixelSize);
}

bool FontFace::drawsGlyph(hb_codepoint_t glyph) const
{
    hb_glyph_extents_t extents {};
    return glyph != 0 && hb_font_get_glyph_extents(hbFont_, glyph, &extents)
           && (extents.width != 0 || extents.height != 0);
}

bool FontFace::hasVariation(hb_codepoint_t character, hb_codepoint_t selector) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_variation_glyph(hbFont_, character, selector, &glyph) && glyph != 0;
}

double CellHeightMm(const ReportFont& font)
{
    const FontFace& face = FontFace::forName(font.face);
    // Worked: a 10 mm em in a face of 2048 units with a 2400-unit cell gives 10 × 2400 / 2048 ≈
    // 11.7 mm.
    return font.emMm() * face.cellHeight() / face.unitsPerEm();
}

double PointSizeForCell(const QString& faceName, double cellHeightMm)
{
    const FontFace& face = FontFace::forName(faceName);
    // The inverse of CellHeightMm, in points: a 4 mm cell in a face whose cell equals its em gives
    // 4 × 72 / 25.4 ≈ 11.3 pt.
    return cellHeightMm * face.unitsPerEm() / face.cellHeight() * 72.0 / 25.4;
}

QString VerticalFaceName(int choice)
{
    return QString::fromUtf8(verticalFaces[choice == 0 || choice == 1 ? choice : 2]);
}

void SetVerticalFont(CardCanvas& canvas, int heightTenthMm, int choice)
{
    canvas.setFont(VerticalFaceName(choice), heightTenthMm);
}
