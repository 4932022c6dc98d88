#pragma once

// The markup panel's text model: fonts as plain values, the item list, the
// variable table and the parser that turns the panel's lines into items. It
// needs no window; the panel (HTMLPnl.h) measures, places and draws the items.

#include "controls/graphlib_color_values.h"
#include "controls/graphlib_types.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace wdx {

// The panel's eleven fonts: the base font, the headings and the text fonts.
enum THTMLFontSlot : int {
    hs_Font,
    hs_H1,
    hs_H2,
    hs_H3,
    hs_H4,
    hs_H5,
    hs_H6,
    hs_F1,
    hs_F2,
    hs_F3,
    hs_F4
};
inline constexpr int HTMLFontCount = 11;

// A font as the parser handles it. Face, height and character set are never
// changed by the markup, so they are named by the panel font they come from;
// everything the markup does change, or that the layout reads, is a value.
struct THTMLFontData {
    THTMLFontSlot Slot = hs_Font;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = 0;
    TAlignment Alignment = taLeftJustify;
    TColor ShadowColor = 0x00FFFFFF;
    std::int32_t ShadowDelta = 0;

    friend bool operator==(const THTMLFontData&, const THTMLFontData&) = default;
};

using THTMLFontSet = std::array<THTMLFontData, HTMLFontCount>;

// What the parser needs of the panel's look besides its fonts.
struct THTMLLook {
    THTMLFontSet Fonts{};
    TColor RefColor = 0;
    TColor Color = 0;
};

enum THTMLItemKind : std::int16_t { ik_Text = 0, ik_Break = 1, ik_State = 3 };

// One run of text or one line break. Width, Height, Left and Top are set by
// the panel's layout.
struct THTMLItem {
    THTMLFontData Font{};
    std::int16_t Kind = ik_State;
    QString Text;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    QString Ref;
};

// The ordered items of the last paint.
class THTMLCash {
public:
    void ClearItems() { items_.clear(); }
    void Add(THTMLItem item) { items_.push_back(std::move(item)); }
    void Insert(int index, THTMLItem item);
    int Count() const { return static_cast<int>(items_.size()); }
    THTMLItem& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    const THTMLItem& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<THTMLItem> items_;
};

struct THTMLParam {
    QString Name;
    QString AsString;
};

// Named string variables, in the order they were added; names compare with
// ASCII letters taken without regard to case.
class THTMLParams {
public:
    int Count() const { return static_cast<int>(params_.size()); }
    bool IsEmpty() const { return params_.empty(); }
    const THTMLParam& operator[](int index) const {
        return params_[static_cast<std::size_t>(index)];
    }
    const THTMLParam* FindParam(const QString& name) const;
    // The variable of that name; one that is missing is added (in upper case,
    // with an empty value), so that an owner may set a value before the text.
    THTMLParam& ParamByName(const QString& name);
    void AddParam(const QString& name, const QString& value);

private:
    std::vector<THTMLParam> params_;
};

// a-z to A-Z; every other character unchanged.
QString UpperAscii(const QString& s);
bool SameAsciiText(const QString& a, const QString& b);

class THTMLMarkup {
public:
    // Asked for each variable reference with the upper-cased name; may replace the value.
    using TVariableEvent = std::function<void(const QString& aVarName, QString& aValue)>;

    const QStringList& Text() const { return text_; }
    // Takes the lines when their joined text differs from the current one
    // and registers the variables they name; tells whether it took them.
    bool SetText(const QStringList& lines);
    // The lines themselves, for changes made inside the list.
    QStringList& Lines() { return text_; }

    THTMLParams& Params() { return params_; }
    const THTMLParams& Params() const { return params_; }
    THTMLCash& Cash() { return cash_; }
    const THTMLCash& Cash() const { return cash_; }
    TColor LinkColor() const { return linkColor_; }
    void SetOnGetVariable(TVariableEvent handler) { onGetVariable_ = std::move(handler); }

    // Fills Cash from Text: a line break first, then runs and breaks.
    void BuildItems(const THTMLLook& look);
    QString FlattenText() const;
    void SubstituteVariables(QString& s) const;
    void RegisterVariables();
    bool VariableExists(const QString& name) const;

    // The token at pos (a tag, or a word with the separators after it); pos
    // moves past it.
    static QString ReadToken(const QString& s, qsizetype& pos);
    // Inside a tag: the next word, delimited by spaces and "=".
    static QString ReadWord(const QString& t, qsizetype& pos);

private:
    void ApplyTag(const QString& token, const THTMLLook& look, THTMLItem& state);
    void AddTextItem(const QString& token, const THTMLItem& state);
    void StartLink(const QString& t, qsizetype pos, const THTMLLook& look, THTMLItem& state);

    QStringList text_;
    THTMLParams params_;
    THTMLCash cash_;
    TColor linkColor_ = 0;
    TVariableEvent onGetVariable_;
};

} // namespace wdx
