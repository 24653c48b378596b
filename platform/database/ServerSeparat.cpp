/*
 * For its lifetime, the connection's server waiter runs each statement on this object's thread
 * while the calling thread keeps calling intoarce_ and asks oprireCeruta_ whether to cancel.
 * Instances nest per thread through curent. The destructor restores the earlier waiter and the
 * outer instance, so instances must end in reverse order of creation.
 */
#include "platform/database/ServerSeparat.h"

#include "platform/core/FirSeparat.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"

namespace glebar {

namespace {

// The innermost living one: its thread and event loop belong to the thread
// that made it, so one made within it never hands a statement to it.
thread_local TServerSeparat *curent = nullptr;

} // namespace

TServerSeparat::TServerSeparat(Database &db, std::function<void()> intoarce,
                               std::function<bool()> oprireCeruta, std::function<void()> laOprire)
    : db_(db), intoarce_(std::move(intoarce)), oprireCeruta_(std::move(oprireCeruta)),
      laOprire_(std::move(laOprire)), anterior_(db.GetServerWaiter()),
      strain_(curent ? curent->strain_ : anterior_), exterior_(curent), fir_(std::make_unique<TFirSeparat>())
{
    curent = this;
    db_.SetServerWaiter([this](const std::function<void()> &apel) {
        const std::function<void()> peFir = [this, &apel] {
            // strain_ is the waiter from before the outermost instance, never an outer instance's
            // own, whose thread and loop belong elsewhere.
            if (strain_)
                strain_(apel);
            else
                apel();
        };
        try {
            fir_->Ruleaza(peFir, [this] {
                if (intoarce_)
                    intoarce_();
                if (oprireCeruta_ && oprireCeruta_())
                    db_.CancelOperation();
            });
        } catch (const EDatabaseError &e) {
            // A laOprire_ that throws replaces the Cancelled error. Otherwise the original error
            // is rethrown.
            if (e.Kind() == DbErrorKind::Cancelled && laOprire_)
                laOprire_();
            throw;
        }
    });
}

TServerSeparat::~TServerSeparat()
{
    db_.SetServerWaiter(anterior_);
    curent = exterior_;
}

void TServerSeparat::Separat(const std::function<void()> &calcul)
{
    // Only intoarce_ runs meanwhile. A computation cannot be cancelled.
    fir_->Ruleaza(calcul, intoarce_);
}

} // namespace glebar
