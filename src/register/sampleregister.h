#pragma once
#include <QString>

// A register to look at and to measure: households with readings in every kana row, some
// office holders, deceased and living members across the eras, memorial services,
// notice-category ticks and a temple profile. Built on a fresh data folder of the shipped
// data set, with the terms set to the given wording.
struct SampleRegister {
    int households = 30;
    int membersPerHousehold = 4;     // one in four living
    int servicesPerHousehold = 2;
    bool montoWording = false;       // 門徒 / 法名帳 instead of 檀家 / 過去帳
    bool longest = false;            // every text field (but era texts) at the longest it holds
};

// Writes the data folder into folder (which must not hold one yet) and resolves tables there.
void BuildSampleRegister(const QString& folder, const SampleRegister& sample);
