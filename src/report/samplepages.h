#pragma once
#include "reportpage.h"

// Sample documents to look at and to test the rendering path with.
ReportPage SampleNoticePage();               // a sideways A4 notice: heading, kanji date, framed slots
ReportPage SamplePostcard(int faceChoice);   // an anniversary notice card in a vertical face
ReportDocument SampleList();                 // a horizontal band report over several pages
