#pragma once
// The root of the entry records, the links between them and the registry of
// live entry addresses.
//
// An entry that others point to owns a self reference: a shared cell that
// holds its own address. Holders keep a copy of the cell, and the entry
// writes null into it before anything else when it dies, so a holder sees a
// link that is set but dead instead of a dangling address.
//
// QML holds entries only as addresses (`entryPtr`); an address turns back
// into an entry through the registry, which knows only live entries.

#include "qtsupport/UiEnums.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class QVariant;

namespace OrvAdmin::Ui
{
// The cell of a self reference; a link is a copy of it.
template <class T> using EntryLink = std::shared_ptr<T*>;

// The entry a link reaches; null when the link is not set or dead.
template <class T> T* LinkedEntry(const EntryLink<T>& link) { return link ? *link : nullptr; }

namespace detail
{
// Memory for link cells: a configuration makes one for every abonent,
// member and place, each an allocation of its own before. Cells of up to
// kLinkCellBytes come from a pool (`CellPool`, GUI thread only, like the
// entries and their links); larger requests go to operator new.
constexpr std::size_t kLinkCellBytes = 32;
void* AllocateLinkCell(std::size_t bytes);
void FreeLinkCell(void* cell, std::size_t bytes) noexcept;

template <class T> struct LinkCellAllocator
{
    using value_type = T;
    LinkCellAllocator() = default;
    template <class U> LinkCellAllocator(const LinkCellAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(AllocateLinkCell(count * sizeof(T))); }
    void deallocate(T* cell, std::size_t count) noexcept { FreeLinkCell(cell, count * sizeof(T)); }
    template <class U> bool operator==(const LinkCellAllocator<U>&) const noexcept { return true; }
};
} // namespace detail

// The owner's own cell: made at construction, nulled by ResetCell.
template <class T> EntryLink<T> MakeSelfRef(T* self)
{
    return std::allocate_shared<T*>(detail::LinkCellAllocator<T*>{}, self);
}
template <class T> void ResetCell(const EntryLink<T>& cell)
{
    if (cell)
        *cell = nullptr;
}

class EntryBase
{
public:
    explicit EntryBase(EntryType type);
    virtual ~EntryBase();

    // Entries are addressed by QML and the models: they never move or copy.
    EntryBase(const EntryBase&) = delete;
    EntryBase& operator=(const EntryBase&) = delete;

    const EntryType type;

protected:
    // An entry made as a part of another (a slot's three nodes) is
    // registered by its owner together with the owner once all are made
    // (`RegisterTogether`): one registry update for the four entries of each
    // of a configuration's hundreds of thousands of slots. Until then the
    // part is not live: its address gives null until its owner is whole, and
    // a part of an owner whose constructor throws was never there.
    struct RegisteredByOwner
    {
    };
    EntryBase(EntryType entryType, RegisteredByOwner) : type(entryType) {}
    // Registers an owner made with `RegisteredByOwner` and its three parts.
    // Inline: the parts' distances from their owner are constants of the
    // owner's class, so the owner's constructor passes the registry a
    // ready-made pattern of their words (parts within 64 words after the
    // owner; others are registered one by one).
    static void RegisterTogether(const EntryBase* owner, const EntryBase* part1, const EntryBase* part2,
                                 const EntryBase* part3)
    {
        RegisterRun(owner, part1, part2, part3, 0, 1);
    }
    // Registers `n` owners made with `RegisteredByOwner`, each with its three
    // parts, the owners `stride` bytes apart (the elements of one array, the
    // first given with its parts): one registry call for all of them, as a
    // panel page's slots are made in one block. `stride` is ignored for one
    // owner.
    static void RegisterRun(const EntryBase* owner, const EntryBase* part1, const EntryBase* part2,
                            const EntryBase* part3, std::size_t stride, std::size_t n)
    {
        const auto first = reinterpret_cast<std::uintptr_t>(owner);
        std::uint64_t pattern = 1;
        std::uintptr_t lastWord = 0;
        const auto add = [first, &pattern, &lastWord](const EntryBase* part) {
            const std::uintptr_t words = (reinterpret_cast<std::uintptr_t>(part) - first) / sizeof(void*);
            pattern |= words < 64 ? std::uint64_t{1} << words : 0;
            lastWord = words > lastWord ? words : lastWord;
        };
        add(part1);
        add(part2);
        add(part3);
        if (lastWord < 64 && std::popcount(pattern) == 4)
        {
            if (n == 1)
                RegisterWords(owner, pattern, 4, static_cast<unsigned>(lastWord));
            else
                RegisterWordRun(owner, pattern, 4, static_cast<unsigned>(lastWord), stride, n);
        }
        else
        {
            for (std::size_t i = 0; i < n; ++i)
                RegisterApart(Nth(owner, stride, i), Nth(part1, stride, i), Nth(part2, stride, i),
                              Nth(part3, stride, i));
        }
    }

private:
    // The entries at the words `pattern` marks from `owner`'s (bit 0 is the
    // owner's), `count` of them, the farthest `lastWord` words on.
    static void RegisterWords(const EntryBase* owner, std::uint64_t pattern, unsigned count, unsigned lastWord);
    static void RegisterApart(const EntryBase* owner, const EntryBase* part1, const EntryBase* part2,
                              const EntryBase* part3);
    // `RegisterWords` for `n` owners `stride` bytes apart; a stride that is
    // not a whole number of words registers them one by one.
    static void RegisterWordRun(const EntryBase* owner, std::uint64_t pattern, unsigned count, unsigned lastWord,
                                std::size_t stride, std::size_t n);
    // The same part of the `i`th owner of a run.
    static const EntryBase* Nth(const EntryBase* entry, std::size_t stride, std::size_t i)
    {
        return reinterpret_cast<const EntryBase*>(reinterpret_cast<std::uintptr_t>(entry) + i * stride);
    }
};

// The address QML gets for an entry, and back. An address that is not a
// live entry's gives null.
std::uint64_t EntryAddress(const EntryBase* entry);
EntryBase* EntryFromAddress(std::uint64_t address);

// The signal direction of an end of a connection: an input only receives,
// an output only sends.
enum class SignalDirection : std::int32_t
{
    Output = 1,
    Input = 2,
};

class IntercomBaseEntry : public EntryBase
{
public:
    using EntryBase::EntryBase;
    ~IntercomBaseEntry() override = default;

    // None for an end that both sends and receives, or has no direction.
    virtual std::optional<SignalDirection> GetDirection() const { return std::nullopt; }

    // Item-model data (EntryData*.cpp): the value of `role` for the models, a
    // typed value or, with `asText`, its display text. A role the entry does
    // not answer itself is asked of its owner while `levelsUp` allows (one
    // level less each time); otherwise, and for a role nobody answers, the
    // value is empty.
    virtual QVariant GetData(unsigned int role, unsigned int levelsUp, bool asText) const;
};
} // namespace OrvAdmin::Ui
