/*
 * A worker started in the constructor takes TApel pointers from the shared queue. It runs each
 * call with the mutex released and sets done under the mutex. Ruleaza waits on the same condition
 * variable for that flag.
 */
#include "platform/core/FirSeparat.h"

#include <chrono>

namespace glebar {

TFirSeparat::TFirSeparat() : fir_([this] { bucla(); }) {}

TFirSeparat::~TFirSeparat()
{
    {
        std::lock_guard lacat(m_);
        gata_ = true;
    }
    cv_.notify_all();
    fir_.join();
}

void TFirSeparat::bucla()
{
    std::unique_lock lacat(m_);
    for (;;) {
        cv_.wait(lacat, [this] { return gata_ || !apeluri_.empty(); });
        // After gata_ is set the loop still empties the queue before returning, so the
        // destructor's join also waits for queued calls.
        if (apeluri_.empty())
            return;
        TApel *apel = apeluri_.front();
        apeluri_.pop_front();
        lacat.unlock();
        try {
            (*apel->call)();
        } catch (...) {
            apel->error = std::current_exception();
        }
        lacat.lock();
        apel->done = true;
        cv_.notify_all();
    }
}

void TFirSeparat::Ruleaza(const std::function<void()> &call, const std::function<void()> &meanwhile)
{
    TApel apel;
    apel.call = &call;
    {
        std::unique_lock lacat(m_);
        apeluri_.push_back(&apel);
        cv_.notify_all();
        // The TApel lives on this stack until done is seen, which keeps the worker's pointer to it
        // valid. While meanwhile runs, the lock is released so the worker can finish and notify.
        while (!cv_.wait_for(lacat, std::chrono::milliseconds(PasMs), [&] { return apel.done; })) {
            if (!meanwhile)
                continue;
            lacat.unlock();
            meanwhile();
            lacat.lock();
        }
    }
    if (apel.error)
        std::rethrow_exception(apel.error);
}

} // namespace glebar
