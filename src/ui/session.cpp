/*
 * Holds the one process-wide Session, which reset() overwrites with defaults.
 */
#include "session.h"

Session& Session::instance()
{
    static Session s;
    return s;
}

void Session::reset() { instance() = Session(); }
