#pragma once

// The household's memorial services with their members' names, ordered by the era text of
// the service date; the household screen's memorial tab and the memorial-service sheet filter
// it to one household with "((檀家番号=N))".
extern const char* const MemorialServicesSql;
