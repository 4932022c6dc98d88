#pragma once

// The markup panel's text model: fonts as plain values, the item list, the
// variable table and the parser that turns the panel's lines into items. It
// needs no window; the panel (markup_panel.h) measures, places and draws the
// items.

#include "common/alignment.h"
#include "common/color.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace wdx::markup {

// The panel's eleven fonts: the base font, the headings and the text fonts.
enum class HtmlFontSlot : int { Font, H1, H2, H3, H4, H5, H6, F1, F2, F3, F4 };
inline constexpr int htmlFontCount = 11;
// Every slot, in order.
inline constexpr std::array<HtmlFontSlot, htmlFontCount> htmlFontSlots{
    HtmlFontSlot::Font, HtmlFontSlot::H1, HtmlFontSlot::H2, HtmlFontSlot::H3,
    HtmlFontSlot::H4,   HtmlFontSlot::H5, HtmlFontSlot::H6, HtmlFontSlot::F1,
    HtmlFontSlot::F2,   HtmlFontSlot::F3, HtmlFontSlot::F4};

constexpr std::size_t slotIndex(HtmlFontSlot slot) {
    return static_cast<std::size_t>(slot);
}
// The slot index places after first (H2 is one after H1).
constexpr HtmlFontSlot slotAfter(HtmlFontSlot first, int places) {
    return static_cast<HtmlFontSlot>(static_cast<int>(first) + places);
}
// How many places slot comes after first.
constexpr int slotDistance(HtmlFontSlot first, HtmlFontSlot slot) {
    return static_cast<int>(slot) - static_cast<int>(first);
}

// A font as the parser handles it. Face, height and character set are never
// changed by the markup, so they are named by the panel font they come from;
// everything the markup does change, or that the layout reads, is a value.
struct HtmlFontData {
    HtmlFontSlot slot = HtmlFontSlot::Font;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    common::Color color = 0;
    common::Alignment alignment = common::Alignment::LeftJustify;
    common::Color shadowColor = 0x00FFFFFF;
    std::int32_t shadowDelta = 0;

    friend bool operator==(const HtmlFontData&, const HtmlFontData&) = default;
};

// One font value per slot.
class HtmlFontSet {
public:
    HtmlFontData& operator[](HtmlFontSlot slot) { return m_fonts[slotIndex(slot)]; }
    const HtmlFontData& operator[](HtmlFontSlot slot) const { return m_fonts[slotIndex(slot)]; }

private:
    std::array<HtmlFontData, htmlFontCount> m_fonts{};
};

// What the parser needs of the panel's look besides its fonts.
struct HtmlLook {
    HtmlFontSet fonts{};
    common::Color refColor = 0;
    common::Color color = 0;
};

enum class HtmlItemKind : std::int16_t { Text = 0, Break = 1, State = 3 };

// One run of text or one line break. Width, Height, Left and Top are set by
// the panel's layout.
struct HtmlItem {
    HtmlFontData font{};
    HtmlItemKind kind = HtmlItemKind::State;
    QString text;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    QString ref;
};

// The ordered items of the last paint.
class HtmlCache {
public:
    void clearItems() { m_items.clear(); }
    void add(HtmlItem item) { m_items.push_back(std::move(item)); }
    void insert(int index, HtmlItem item);
    int count() const { return static_cast<int>(m_items.size()); }
    HtmlItem& operator[](int index) { return m_items[static_cast<std::size_t>(index)]; }
    const HtmlItem& operator[](int index) const { return m_items[static_cast<std::size_t>(index)]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<HtmlItem> m_items;
};

struct HtmlParam {
    QString name;
    QString asString;
};

// Named string variables, in the order they were added; names compare with
// ASCII letters taken without regard to case.
class HtmlParams {
public:
    int count() const { return static_cast<int>(m_params.size()); }
    bool isEmpty() const { return m_params.empty(); }
    const HtmlParam& operator[](int index) const {
        return m_params[static_cast<std::size_t>(index)];
    }
    const HtmlParam* findParam(const QString& name) const;
    // The variable of that name; one that is missing is added (in upper case,
    // with an empty value), so that an owner may set a value before the text.
    HtmlParam& paramByName(const QString& name);
    void addParam(const QString& name, const QString& value);

private:
    std::vector<HtmlParam> m_params;
};

class HtmlMarkup {
public:
    // Asked for each variable reference with the upper-cased name; may replace the value.
    using VariableHandler = std::function<void(const QString& varName, QString& value)>;

    const QStringList& text() const { return m_text; }
    // Takes the lines when their joined text differs from the current one
    // and registers the variables they name; tells whether it took them.
    bool setText(const QStringList& lines);
    // The lines themselves, for changes made inside the list.
    QStringList& lines() { return m_text; }

    HtmlParams& params() { return m_params; }
    const HtmlParams& params() const { return m_params; }
    HtmlCache& cache() { return m_cache; }
    const HtmlCache& cache() const { return m_cache; }
    common::Color linkColor() const { return m_linkColor; }
    void setOnGetVariable(VariableHandler handler) { m_onGetVariable = std::move(handler); }

    // Fills the cache from the text: a line break first, then runs and breaks.
    void buildItems(const HtmlLook& look);
    QString flattenText() const;
    void substituteVariables(QString& s) const;
    void registerVariables();
    bool variableExists(const QString& name) const;

    // The token at pos (a tag, or a word with the separators after it); pos
    // moves past it.
    static QString readToken(const QString& s, qsizetype& pos);
    // Inside a tag: the next word, delimited by spaces and "=".
    static QString readWord(const QString& t, qsizetype& pos);

private:
    void applyTag(const QString& token, const HtmlLook& look, HtmlItem& state);
    void addTextItem(const QString& token, const HtmlItem& state);
    void startLink(const QString& t, qsizetype pos, const HtmlLook& look, HtmlItem& state);

    QStringList m_text;
    HtmlParams m_params;
    HtmlCache m_cache;
    common::Color m_linkColor = 0;
    VariableHandler m_onGetVariable;
};

} // namespace wdx::markup
