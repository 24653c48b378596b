#pragma once
// A change a configuration page makes in the data module's transaction.
#include "platform/database/Database.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/ScriereCitita.h"

#include <functional>

namespace glebar {

class Query;

// Runs the change in the data module's transaction and commits it; a refusal
// (an ERefuz raised before anything is written) is shown, the transaction
// rolled back, and false is returned. Any other error rolls back and goes on.
template <class ERefuz> bool SchimbaConfigurarea(const std::function<void(Transaction &)> &schimbare)
{
    TransactionGuard garda(*gTr);
    try {
        schimbare(*gTr);
    } catch (const ERefuz &e) {
        garda.Rollback();
        Intrebari().Mesaj(e.message());
        return false;
    }
    garda.Commit();
    return true;
}

} // namespace glebar
