/*
 * Keeps process-wide messages in one mutex-guarded store reached through store(). Each export
 * takes the lock through lockedCall, runs one TMyStringList operation and turns the outcome into
 * an integer or a text allocated for the server. Push numbers an entry one past the largest id
 * present and, once there are more than 100 entries, drops the smallest id. Reading by id or by
 * index leaves the store unchanged. Index reads go through Element's "id|message" text, which
 * ImparteMesaj splits back into its parts.
 */
#include "server-functions/udfmessages/udfmessages.h"

#include "server-functions/common/UdfCall.h"
#include "server-functions/common/UdfError.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <mutex>

namespace glebar::udf {
namespace {

constexpr std::size_t StoreSizeMax = 100;
constexpr std::size_t MessageLengthMax = 999;

// An entry of the store; its text is the id, "|" and the message.
struct Mesaj
{
    int id;
    std::string message;
};

// IdMesaj and TextMesaj of an entry text.
std::pair<int, std::string> ImparteMesaj(std::string_view entry)
{
    const auto bar = entry.find('|');
    int id = -1;
    // The text before the first bar must be a whole 32-bit integer or the id is -1; with no bar,
    // the whole entry is the id text and the message is empty.
    if (!readInt32(entry.substr(0, bar), id))
        id = -1;
    std::string_view text = bar == std::string_view::npos ? std::string_view() : entry.substr(bar + 1);
    // Messages are stored whole, but this read and Pop both cut them to 999 characters.
    return {id, std::string(text.substr(0, MessageLengthMax))};
}

class TMyStringList
{
public:
    bool IndexValid(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < entries_.size();
    }

    std::string Element(int index) const
    {
        // An index outside the store yields "<index>|invalid index", so udf_idx_id answers the
        // index itself and udf_idx_msg answers "invalid index".
        if (!IndexValid(index))
            return std::to_string(index) + "|invalid index";
        const Mesaj &entry = entries_[static_cast<std::size_t>(index)];
        return std::to_string(entry.id) + "|" + entry.message;
    }

    int Count() const { return static_cast<int>(entries_.size()); }

    int Push(std::string_view message)
    {
        // Taking the largest id present keeps ids rising after entries are dropped: the 101st push
        // gets id 101 and drops id 1, and the next push gets 102.
        int largest = 0;
        for (const Mesaj &entry : entries_)
            largest = std::max(largest, entry.id);
        // When the largest id is INT_MAX, no id is left; the error makes udf_push_msg answer 0.
        if (largest == INT_MAX)
            throw UdfError("Exception", "Nu mai sunt identificatori de mesaj liberi");
        const int id = largest + 1;
        entries_.push_back({id, std::string(message)});
        if (entries_.size() > StoreSizeMax) {
            auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                           [](const Mesaj &a, const Mesaj &b) { return a.id < b.id; });
            entries_.erase(oldest);
        }
        return id;
    }

    std::string Pop(int id) const
    {
        // Pop only reads, so the same id can be read again until 100 newer messages push it out.
        std::string result = "<<mesajul " + std::to_string(id) + " nu mai exista pe server>>";
        for (const Mesaj &entry : entries_)
            if (entry.id == id)
                result = entry.message.substr(0, MessageLengthMax);
        return result;
    }

    // Guards every access to the entries.
    std::mutex mutex;

private:
    std::deque<Mesaj> entries_;
};

// Created once on the first call, without races, and kept until the process ends.
TMyStringList &store()
{
    static TMyStringList *const instance = new TMyStringList;
    return *instance;
}

template <typename Result> Result underLock(Result onError, auto operation) noexcept
{
    return lockedCall(store, onError, operation);
}

// A text result made under the lock; SQL NULL when it cannot be made.
char *textUnderLock(auto operation) noexcept
{
    // UdfResultString runs inside the locked operation, so the copy is made before another call
    // can change the store; a failure anywhere answers SQL NULL.
    return underLock<char *>(nullptr, [&](TMyStringList &list) { return UdfResultString(operation(list)); });
}

} // namespace
} // namespace glebar::udf

using namespace glebar::udf;

int udf_push_msg(const char *message)
{
    // Any failure, including running out of ids, answers 0, which no entry has because ids start
    // at 1.
    return underLock(0, [&](TMyStringList &list) { return list.Push(textArg(message)); });
}

char *udf_pop_msg(const int *id)
{
    return textUnderLock([&](TMyStringList &list) { return list.Pop(intArg(id)); });
}

char *udf_format_pop(const int *id)
{
    return textResult([&] {
        const std::string text = std::to_string(intArg(id));
        // For id 7 this gives "{%7%}select udf_pop_msg(7) from rdb$database"; the id is formatted
        // once and used in both places.
        return "{%" + text + "%}select udf_pop_msg(" + text + ") from rdb$database";
    });
}

int udf_msg_count(const int *)
{
    // -1 marks a failure, since a count is never negative.
    return underLock(-1, [](TMyStringList &list) { return list.Count(); });
}

int udf_idx_id(const int *index)
{
    return underLock(-1,
                     [&](TMyStringList &list) { return ImparteMesaj(list.Element(intArg(index))).first; });
}

char *udf_idx_msg(const int *index)
{
    return textUnderLock(
        [&](TMyStringList &list) { return ImparteMesaj(list.Element(intArg(index))).second; });
}

// Unlike the other index reads, this one answers the raw "id|message" text without the
// 999-character cut and reports failures as text. [A] means the store could not be created and [C]
// means reading the entry failed. [B] covers anything else, such as a failure while taking the
// lock or while building the [A] or [C] text.
char *udf_raw_msg(const int *index)
{
    std::string result;
    try {
        TMyStringList *list = nullptr;
        try {
            list = &store();
        } catch (...) {
            const ErrorText error = currentError();
            result = "Eroare in blocul [A]: " + error.className + " / " + error.message;
        }
        if (list != nullptr) {
            std::lock_guard lock(list->mutex);
            try {
                result = list->Element(intArg(index));
            } catch (...) {
                const ErrorText error = currentError();
                result = "Eroare in blocul [C]: " + error.className + " / " + error.message;
            }
        }
    } catch (...) {
        try {
            const ErrorText error = currentError();
            result = "Eroare in blocul [B]: " + error.className + " / " + error.message;
        } catch (...) {
            // Only a failure while building the [B] text itself gives SQL NULL.
            return nullptr;
        }
    }
    return UdfResultString(result);
}

int udf_push_stack_msg(const int *, const int *)
{
    return 0;
}

int udf_pop_stack_count(const int *)
{
    return 0;
}

int udf_pop_stack_item(const int *, const int *)
{
    return 0;
}
