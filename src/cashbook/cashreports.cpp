/*
 * Opens each print-menu report screen and the budget screen, but only while a period is current;
 * otherwise it shows the no-period message instead.
 */
#include "cashreports.h"

#include "messages.h"
#include "periods.h"
#include "repprintmsgform.h"
#include "screens.h"
#include "session.h"
#include "yosanregiform.h"

namespace {

template <typename Screen>
void openOnPeriod()
{
    // An empty folder name means no period is current.
    if (session().CurrentPeriodFolder.isEmpty()) {
        Messages::confirm(NoPeriodText());
        return;
    }
    Screens::open<Screen>();
}

} // namespace

void PrintCashBookByDate() { openOnPeriod<TRepSuito1_MSGForm>(); }
void PrintCashBookByAccount() { openOnPeriod<TRepSuito2_MSGForm>(); }
void PrintJournalByAccount() { openOnPeriod<TRepShiwake1_MSGForm>(); }
void PrintTotalsByAccount() { openOnPeriod<TRepShukei1_MSGForm>(); }
void PrintStatement() { openOnPeriod<TRepKeisansho1_MSGForm>(); }
void OpenBudget() { openOnPeriod<TYosanRegiForm>(); }
