/*
 * Keeps up to eight call stacks in one process-wide dispatcher, so stored procedures can record
 * which procedures they are inside. udf_sk_enable allocates the stacks, udf_sk_create_stack_id
 * hands out ids in rotation, and enter, exit and tick push, pop and annotate the top entry of the
 * named stack. Every export sends its work through guarded, which runs it under the dispatcher's
 * lock. Any exception, including a bad argument found by intArg or textArg, becomes the stored
 * last error and a fixed failure answer. The last touched id and the last error are shared by all
 * callers.
 */
#include "server-functions/udftrace/udftrace.h"

#include "server-functions/common/UdfCall.h"
#include "server-functions/common/UdfError.h"

#include <array>
#include <memory>
#include <vector>

namespace glebar::udf {
namespace {

// One frame: the name pushed by enter, and the text the latest tick set while this frame was on
// top, empty until then.
struct TCallInfo
{
    std::string procName;
    std::string tick;
};

// Bottom first.
using TCallStack = std::vector<TCallInfo>;

// Valid ids run from 1 to StackCountMax, and find maps id n to stacks_[n - 1].
constexpr int StackCountMax = 8;
// One runaway procedure must not exhaust the server's memory.
constexpr std::size_t StackDepthMax = 100000;

class TStackDisp
{
public:
    // Only null slots get a stack, so a second enable keeps existing frames. Until enable runs,
    // Push does nothing for any id, StackCount answers 0 and reads answer "eroare".
    void CreateStacks()
    {
        for (auto &stack : stacks_)
            if (!stack)
                stack = std::make_unique<TCallStack>();
    }

    // Returns the cursor, then advances it and wraps after 8, so the ids go 1..8 and then 1 again.
    // The stack handed out is emptied, so a reused id starts without its previous owner's frames.
    // lastId_ is not touched here.
    int NextStackId()
    {
        const int id = cursor_;
        cursor_ = cursor_ == StackCountMax ? 1 : cursor_ + 1;
        if (TCallStack *stack = find(id))
            stack->clear();
        return id;
    }

    void Push(int id, std::string_view name)
    {
        // Recorded even when id names no stack.
        lastId_ = id;
        if (TCallStack *stack = find(id)) {
            if (stack->size() >= StackDepthMax)
                throw UdfError("Exception", "Stiva " + std::to_string(id) + " are deja " +
                                                std::to_string(StackDepthMax) + " de intrari");
            stack->push_back(TCallInfo{std::string(name), std::string()});
        }
    }

    void Pop(int id, std::string_view name)
    {
        lastId_ = id;
        if (TCallStack *stack = find(id)) {
            // An empty stack is reported as index -1.
            if (stack->empty())
                throw listIndexError(-1);
            // Throws before pop_back, so a mismatched exit leaves the stack as it was.
            if (stack->back().procName != name)
                throw UdfError("Exception", "Push/Pop nu se potrivesc");
            stack->pop_back();
        }
    }

    void SetTick(int id, std::string_view text)
    {
        lastId_ = id;
        // A tick on an empty stack is dropped.
        if (TCallStack *stack = find(id); stack && !stack->empty())
            stack->back().tick = text;
    }

    int StackCount(int id)
    {
        const TCallStack *stack = find(id);
        return stack ? static_cast<int>(stack->size()) : 0;
    }

    std::string ProcAt(int id, int position) { return entryText(id, position, &TCallInfo::procName); }
    std::string TickAt(int id, int position) { return entryText(id, position, &TCallInfo::tick); }

    int lastId() const { return lastId_; }

    void recordError(const ErrorText &error) { lastError_ = error; }
    const ErrorText &lastError() const { return lastError_; }

    // Guards the dispatcher, its stacks and the last error.
    std::mutex mutex;

private:
    TCallStack *find(int id) { return id >= 1 && id <= StackCountMax ? stacks_[id - 1].get() : nullptr; }

    // Position 0 is the bottom frame. An unknown stack answers the text "eroare" without an error.
    // A position outside the stack throws, so the export answers "<eroare>" and records the last
    // error.
    std::string entryText(int id, int position, std::string TCallInfo::*field)
    {
        const TCallStack *stack = find(id);
        if (!stack)
            return "eroare";
        if (position < 0 || static_cast<std::size_t>(position) >= stack->size())
            throw listIndexError(position);
        return (*stack)[position].*field;
    }

    std::array<std::unique_ptr<TCallStack>, StackCountMax> stacks_;
    int cursor_ = 1;
    int lastId_ = 0;
    ErrorText lastError_;
};

// Created on first use, without races, and never destroyed while the server runs.
TStackDisp &dispatcher()
{
    static TStackDisp *const instance = new TStackDisp;
    return *instance;
}

// Runs one operation under the lock; an error it raises becomes the last error.
template <typename Result, typename Operation> Result guarded(Result onError, Operation operation) noexcept
{
    // The conversions of intArg and textArg run inside the operation lambdas, so their failures
    // are caught here as well.
    return lockedCall(dispatcher, onError, [&](TStackDisp &disp) {
        try {
            return operation(disp);
        } catch (...) {
            disp.recordError(currentError());
            return onError;
        }
    });
}

int guardedInt(auto operation) noexcept
{
    return guarded<int>(-1, operation);
}

char *guardedText(auto operation) noexcept
{
    return textResult([&] { return guarded<std::string>("<eroare>", operation); });
}

} // namespace
} // namespace glebar::udf

using namespace glebar::udf;

int udf_sk_enable(const int *)
{
    return guardedInt([](TStackDisp &disp) {
        disp.CreateStacks();
        return 1;
    });
}

int udf_sk_create_stack_id(const int *)
{
    return guardedInt([](TStackDisp &disp) { return disp.NextStackId(); });
}

int udf_sk_enter(const int *stackId, const char *procName)
{
    return guardedInt([&](TStackDisp &disp) {
        disp.Push(intArg(stackId), textArg(procName));
        return 1;
    });
}

int udf_sk_exit(const int *stackId, const char *procName)
{
    return guardedInt([&](TStackDisp &disp) {
        disp.Pop(intArg(stackId), textArg(procName));
        return 1;
    });
}

int udf_sk_tick(const int *stackId, const char *text)
{
    return guardedInt([&](TStackDisp &disp) {
        disp.SetTick(intArg(stackId), textArg(text));
        return 1;
    });
}

int udf_sk_stack_count(const int *stackId)
{
    return guardedInt([&](TStackDisp &disp) { return disp.StackCount(intArg(stackId)); });
}

char *udf_sk_read_proc(const int *stackId, const int *position)
{
    return guardedText([&](TStackDisp &disp) { return disp.ProcAt(intArg(stackId), intArg(position)); });
}

char *udf_sk_read_tick(const int *stackId, const int *position)
{
    return guardedText([&](TStackDisp &disp) { return disp.TickAt(intArg(stackId), intArg(position)); });
}

int udf_sk_last_id(const int *)
{
    // Answers 0 before any enter, exit or tick.
    return guardedInt([](TStackDisp &disp) { return disp.lastId(); });
}

char *udf_sk_last_error_class(const int *)
{
    return guardedText([](TStackDisp &disp) { return disp.lastError().className; });
}

char *udf_sk_last_error_msg(const int *)
{
    return guardedText([](TStackDisp &disp) { return disp.lastError().message; });
}
