#pragma once

#include "store/lists.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wdx {

// Slot order of a record, of the letters in RDB$PRIVILEGE and of the grid's columns.
inline constexpr std::string_view PrivilegeLetters = "SIUDRX";
inline constexpr int SlotCount = 6;
enum TSlotIndex : int { si_Select, si_Insert, si_Update, si_Delete, si_Reference, si_Execute };

// The slot of a privilege letter, or -1: only the six upper-case letters select one.
int SlotOfLetter(char letter);

// Names compare with a to z taken as A to Z and every other byte by its
// unsigned code; a prefix sorts first.
int CompareNames(std::string_view a, std::string_view b);
bool SameName(std::string_view a, std::string_view b);

// Removes characters of code 32 and below at both ends.
std::string_view TrimName(std::string_view text);

enum class TWriteForm;

// The progress bar of a save: the store sets its maximum and position.
class TProgressBar {
public:
    virtual ~TProgressBar() = default;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;
};

// A changed slot that the server refused to write, with the server's message.
struct TSlotFailure {
    std::string UserName;
    std::string ObjectName;
    char Letter = ' ';
    std::string Message;
};
using TSlotFailures = std::vector<TSlotFailure>;

// A grantor name of fixed capacity, held inside its slot.
class TGrantorName {
public:
    static constexpr std::size_t Capacity = 32;

    TGrantorName() = default;
    // Keeps the first Capacity bytes, never splitting a UTF-8 sequence.
    void Assign(std::string_view name);
    void Clear() { size_ = 0; }
    std::string_view View() const { return {data_.data(), size_}; }
    bool Empty() const { return size_ == 0; }
    friend bool operator==(const TGrantorName& a, const TGrantorName& b) {
        return a.View() == b.View();
    }

private:
    std::array<char, Capacity> data_{};
    std::uint8_t size_ = 0;
};

struct TPrivSlot {
    bool Granted = false;
    bool GrantOption = false;
    TGrantorName Grantor;

    // Changed in the sense of the change count: the grantor alone does not count.
    bool DiffersFrom(const TPrivSlot& other) const {
        return Granted != other.Granted || GrantOption != other.GrantOption;
    }
};

using TPrivSlots = std::array<TPrivSlot, SlotCount>;

// The privileges of one user on one object: the slots as edited and as last
// loaded or saved. The twelve slots live inside the record.
class TPrivilege {
public:
    explicit TPrivilege(std::string_view objectName = {})
        : ObjectName(objectName) {}

    std::string ObjectName;
    TPrivSlots Current{};
    TPrivSlots Saved{};
};

// The records of one user, sorted by object name.
class TUserPriv : public TSortList<TPrivilege> {
public:
    explicit TUserPriv(std::string_view userName = {});

    std::string UserName;

    TPrivilege* FindObject(std::string_view objectName);
    // Records one privilege as loaded: grants the slot of the letter (if any)
    // and makes the saved copy of the record equal to its current copy.
    void PutPrivilege(std::string_view objectName, char letter, bool grantOption,
                      std::string_view grantor);

protected:
    int Compare(const TPrivilege& item, const TPrivilege& key) const override;

private:
    TPrivilege SearchKey;
};

// All users, sorted by user name.
class TPrivList : public TSortList<TUserPriv> {
public:
    TPrivList();

    TUserPriv* FindUser(std::string_view userName);
    TPrivilege* FindPrivilege(std::string_view userName, std::string_view objectName);
    TUserPriv& EnsureUser(std::string_view userName);
    void Put(std::string_view userName, std::string_view objectName, char letter, bool grantOption,
             std::string_view grantor);

    void RestoreSaved();
    void StoreCurrent();
    // StoreCurrent for every slot but the given ones, which stay pending.
    void StoreCurrentExcept(const TSlotFailures& failed);
    int ChangeCount() const;

    // Writes the changed slots to the database in one transaction and
    // commits; returns the slots the server refused (they wrote nothing).
    // A failed start or commit throws, and then nothing is written.
    TSlotFailures ApplyChanges(TProgressBar& bar);
    // The same in a given form instead of the one the server calls for.
    TSlotFailures ApplyChanges(TProgressBar& bar, std::optional<TWriteForm> forcedForm);

protected:
    int Compare(const TUserPriv& item, const TUserPriv& key) const override;

private:
    TUserPriv SearchKey;
};

} // namespace wdx
