#pragma once

// Opens the help at its default topic with the desktop's viewer: the compiled help of the data
// folder when there is one, else the HTML guide (the data folder's copy, or the program's own).
void OpenHelp();
