/*
 * Keeps integer tables addressed by handles in one mutex-guarded Registry. udf_init_tabel builds a
 * TTab whose rows are the distinct keys of a comma list; later calls add to or read cells by
 * handle, column and key, and udf_free_tabel drops the table. Every access takes the registry lock
 * through withRegistry or withTable, so each call sees a table whole. Cells are 64-bit and wrap on
 * addition, and reads split a cell into its part above a million and its part below. Handles stay
 * valid until freed, with at most 10000 tables live.
 */
#include "server-functions/udftables/udftables.h"

#include "server-functions/common/UdfCall.h"
#include "server-functions/common/UdfError.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace glebar::udf {
namespace {

// One bad call must not exhaust the server's memory.
constexpr int ColumnMax = 1024;
// udf_init_tabel answers 0 once this many tables are live.
constexpr std::size_t LiveTablesMax = 10000;
// This value is dropped from key lists, so it never gets a row.
constexpr int IgnoredKey = -1234;

// One cell per row, created as 0.
using TColoana = std::vector<std::int64_t>;

// Sums wrap around instead of overflowing.
std::int64_t wrappingAdd(std::int64_t a, std::uint64_t b)
{
    // Unsigned addition wraps modulo 2^64. A negative int passed sign-extended, such as -5 as
    // 2^64-5, therefore subtracts 5.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + b);
}

std::uint64_t magnitude(int value)
{
    // Negating in unsigned arithmetic lets INT_MIN give 2147483648 without overflow.
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                     : static_cast<std::uint64_t>(value);
}

// The items of a comma-separated list: commas and blanks separate, double quotes
// group (two double quotes inside stand for one).
std::vector<std::string> splitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    // Characters with codes from 1 up to the space count as blanks.
    const auto isBlank = [](char c) { return c > '\0' && c <= ' '; };
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        std::string item;
        // Inside quotes, commas and blanks belong to the item, so "\"a, b\"" gives the single item
        // a, b. A doubled quote gives one quote, and an unclosed quote runs to the end of the
        // text.
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && !isBlank(text[i]))
                item += text[i++];
        }
        items.push_back(std::move(item));
        while (i < text.size() && isBlank(text[i]))
            ++i;
        // Only one comma is consumed, so "1,,2" yields an empty middle item; the key reader drops
        // it because it is not an integer.
        if (i < text.size() && text[i] == ',')
            ++i;
    }
    return items;
}

class TTab
{
public:
    // Keys are kept as their text and sorted as text, so "10,2,3" gives rows in the order 10, 2,
    // 3. Duplicates are removed only when their texts match.
    explicit TTab(std::string_view keyList)
    {
        try {
            for (std::string &item : splitCommaText(keyList)) {
                int value = 0;
                if (readInt32(item, value) && value != IgnoredKey)
                    keys_.push_back(std::move(item));
            }
        } catch (const std::bad_alloc &) {
            // Keep the keys found so far.
        }
        std::sort(keys_.begin(), keys_.end());
        keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
        // Column 0 holds each key's value in row order, parsed again from the stored text.
        TColoana keyColumn;
        keyColumn.reserve(keys_.size());
        for (const std::string &key : keys_) {
            int value = 0;
            readInt32(key, value);
            keyColumn.push_back(value);
        }
        columns_.push_back(std::move(keyColumn));
    }

    int NrLinii() const { return static_cast<int>(keys_.size()); }

    // Columns up to the requested one are created as zeros for every row, even when the key has no
    // row; adding to column 3 of a new table creates columns 1 to 3. A column outside 0..ColumnMax
    // is ignored, and an unknown key adds nothing.
    void Aduna(int column, std::uint64_t value, int key)
    {
        if (column < 0 || column > ColumnMax)
            return;
        while (static_cast<int>(columns_.size()) <= column)
            columns_.emplace_back(keys_.size(), 0);
        if (const auto row = rowOf(key))
            columns_[column][*row] = wrappingAdd(columns_[column][*row], value);
    }

    // An unknown key, or a column never created, reads as 0.
    std::int64_t Celula(int column, int key) const
    {
        const auto row = rowOf(key);
        if (!row || column < 0 || column >= static_cast<int>(columns_.size()))
            return 0;
        return columns_[column][*row];
    }

    int CheiePentruLinia(int row) const
    {
        if (row < 0 || row >= NrLinii())
            return -1;
        // Takes the low 32 bits of the stored key as an int; a row outside the table gives -1.
        return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(columns_[0][row])));
    }

private:
    // Binary search over the text-sorted keys, using the key's decimal text.
    std::optional<std::size_t> rowOf(int key) const
    {
        const std::string text = std::to_string(key);
        const auto found = std::lower_bound(keys_.begin(), keys_.end(), text);
        if (found == keys_.end() || *found != text)
            return std::nullopt;
        return static_cast<std::size_t>(found - keys_.begin());
    }

    std::vector<std::string> keys_; // sorted as text, no repeats
    std::vector<TColoana> columns_; // column 0 holds each row's key
};

// The live tables by handle; a handle is never a pointer.
class Registry
{
public:
    // Handles run 1, 2, … up to INT_MAX and then start again at 1, skipping any still in use. 0 is
    // never a handle, so it marks failure. With fewer than 10000 live tables a free handle always
    // exists, so the loop ends. A refused table is freed when add returns.
    int add(std::unique_ptr<TTab> table)
    {
        if (tables_.size() >= LiveTablesMax)
            return 0;
        do
            next_ = next_ == INT_MAX ? 1 : next_ + 1;
        while (tables_.contains(next_));
        tables_.emplace(next_, std::move(table));
        return next_;
    }

    bool remove(int handle) { return tables_.erase(handle) != 0; }

    TTab *find(int handle)
    {
        const auto found = tables_.find(handle);
        return found == tables_.end() ? nullptr : found->second.get();
    }

    // Guards the registry and every table in it.
    std::mutex mutex;

private:
    std::unordered_map<int, std::unique_ptr<TTab>> tables_;
    int next_ = 0;
};

// Created once on the first call, without races, and kept until the process ends.
Registry &registry()
{
    static Registry *const instance = new Registry;
    return *instance;
}

template <typename Result> Result withRegistry(Result onError, auto operation) noexcept
{
    return lockedCall(registry, onError, operation);
}

// Runs the operation on a live table; an unknown handle or an error answers onError.
template <typename Result, typename Operation>
Result withTable(const int *handle, Result onError, Operation operation) noexcept
{
    // The operation runs with the registry lock held, so no other call can free or change the
    // table meanwhile.
    return withRegistry(onError, [&](Registry &tables) {
        TTab *table = tables.find(intArg(handle));
        return table ? operation(*table) : onError;
    });
}

} // namespace
} // namespace glebar::udf

using namespace glebar::udf;

int udf_init_tabel(const char *keys)
{
    // The key list is parsed before the lock is taken, and only the insertion runs under it. Any
    // failure, a full registry included, answers 0.
    try {
        auto table = std::make_unique<TTab>(textArg(keys));
        return withRegistry(0, [&](Registry &tables) { return tables.add(std::move(table)); });
    } catch (...) {
        return 0;
    }
}

int udf_free_tabel(const int *handle)
{
    // Answers 1 when the handle was live and 0 otherwise, also for a handle already freed.
    return withRegistry(0, [&](Registry &tables) { return tables.remove(intArg(handle)) ? 1 : 0; });
}

int udf_aduna(const int *handle, const int *column, const int *value, const int *key)
{
    return withTable(handle, 0, [&](TTab &table) {
        // The value is sign-extended to 64 bits before the unsigned conversion, so negative values
        // subtract. The answer is 0 whether or not the handle is known.
        table.Aduna(intArg(column), static_cast<std::uint64_t>(std::int64_t{intArg(value)}), intArg(key));
        return 0;
    });
}

int udf_aduna_coloane_plata(const int *handle, const int *key, const int *value1, const int *value2,
                            const int *value3, const int *value4, const int *value5, const int *value6,
                            const int *value7, const int *value8)
{
    return withTable(handle, 0, [&](TTab &table) {
        const int k = intArg(key);
        // Values 1 to 7 go to columns 1 to 7 under the same key.
        const int *values[] = {value1, value2, value3, value4, value5, value6, value7};
        for (int column = 1; column <= 7; ++column)
            table.Aduna(column, static_cast<std::uint64_t>(std::int64_t{intArg(values[column - 1])}), k);
        const int last = intArg(value8);
        // Value 8 is split by its sign: 30 adds 30 to column 8, and -30 adds 30 to column 9.
        table.Aduna(8, last >= 0 ? magnitude(last) : 0, k);
        table.Aduna(9, last >= 0 ? 0 : magnitude(last), k);
        // 1 marks success, against 0 for an unknown handle or an error.
        return 1;
    });
}

std::int64_t udf_citeste_1(const int *handle, const int *column, const int *key)
{
    // A cell of 12345678 reads as 12 here and as 345678 through udf_citeste_2. Division truncates,
    // so -12345678 gives -12 and -345678.
    return withTable(handle, std::int64_t{0},
                     [&](TTab &table) { return table.Celula(intArg(column), intArg(key)) / 1000000; });
}

std::int64_t udf_citeste_2(const int *handle, const int *column, const int *key)
{
    return withTable(handle, std::int64_t{0},
                     [&](TTab &table) { return table.Celula(intArg(column), intArg(key)) % 1000000; });
}

int udf_nr_linii_tabel(const int *handle)
{
    // -1 stands for an unknown handle, since a table never has fewer than zero rows.
    return withTable(handle, -1, [](TTab &table) { return table.NrLinii(); });
}

int udf_cheie_pentru_linia(const int *handle, const int *row)
{
    // -1 for an unknown handle or for a row outside 0..count-1.
    return withTable(handle, -1, [&](TTab &table) { return table.CheiePentruLinia(intArg(row)); });
}
