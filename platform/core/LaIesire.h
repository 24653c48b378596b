#pragma once

// A scope guard: runs its action when the scope ends, however it ends (a
// query's result closed, the wait cursor restored, a flag set back).
//
//     const TLaIesire inchide([&] { q.Close(); });

#include <utility>

namespace glebar {

template <class F> class TLaIesire
{
public:
    explicit TLaIesire(F actiune) : actiune_(std::move(actiune)) {}
    ~TLaIesire() { actiune_(); }
    TLaIesire(const TLaIesire &) = delete;
    TLaIesire &operator=(const TLaIesire &) = delete;

private:
    F actiune_;
};

} // namespace glebar
