/*
 * Turns lines of a small HTML-like markup into an ordered item list in which every text run
 * carries its own copy of the font and link reference in force. The lines are joined, "#"
 * references are replaced, and the result is cut into tokens; a tag can change a running state or
 * add a break, and other tokens become runs copied from that state. Replacement comes before
 * tokenizing, so a variable's value may itself hold tags. Taking new text registers its variables
 * at once, before items are built.
 */
#include "markup/markup_parser.h"

#include "common/ascii_text.h"

#include <optional>

namespace wdx::markup {

using namespace common;

namespace {

const QString lineEnd = QStringLiteral("\r\n");
const QString wordSeparators = QStringLiteral(" ,+-/*=:;");

bool isNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           u == u'_';
}

// The variable name that starts at pos: the longest run of name characters.
QString nameAt(const QString& s, qsizetype pos) {
    qsizetype end = pos;
    while (end < s.size() && isNameChar(s[end]))
        ++end;
    return s.mid(pos, end - pos);
}

bool isSeparator(QChar c) {
    return wordSeparators.contains(c);
}
bool isWordDelimiter(QChar c) {
    return c == u' ' || c == u'=';
}

// The last line gets an ending too, so after flattening {"one", "two"} becomes "one two " with a
// trailing space.
QString joinedText(const QStringList& lines) {
    QString joined;
    for (const QString& line : lines)
        joined += line + lineEnd;
    return joined;
}

// The font slot a tag word names exactly ("H1" ... "H6", "F1" ... "F4"), if any.
std::optional<HtmlFontSlot> namedFontSlot(const QString& w) {
    // The length test makes w[1] valid and rejects "H12"; "H3" gives '3' - '1' = 2, two slots
    // after H1.
    if (w.size() != 2)
        return std::nullopt;
    const char16_t digit = w[1].unicode();
    if (w[0] == u'H' && digit >= u'1' && digit <= u'6')
        return slotAfter(HtmlFontSlot::H1, digit - u'1');
    if (w[0] == u'F' && digit >= u'1' && digit <= u'4')
        return slotAfter(HtmlFontSlot::F1, digit - u'1');
    return std::nullopt;
}

QString stripQuotes(QString value) {
    if (value.startsWith(u'"'))
        value.remove(0, 1);
    if (value.endsWith(u'"'))
        value.chop(1);
    return value;
}

} // namespace

void HtmlCache::insert(int index, HtmlItem item) {
    m_items.insert(m_items.begin() + index, std::move(item));
}

// The pointer lasts only until the next parameter is added, since the vector may then move its
// elements.
const HtmlParam* HtmlParams::findParam(const QString& name) const {
    for (const HtmlParam& param : m_params) {
        if (common::equalIgnoringAsciiCase(param.name, name))
            return &param;
    }
    return nullptr;
}

HtmlParam& HtmlParams::paramByName(const QString& name) {
    for (HtmlParam& param : m_params) {
        if (common::equalIgnoringAsciiCase(param.name, name))
            return param;
    }
    m_params.push_back({common::upperAscii(name), QString()});
    return m_params.back();
}

void HtmlParams::addParam(const QString& name, const QString& value) {
    m_params.push_back({name, value});
}

bool HtmlMarkup::setText(const QStringList& lines) {
    if (joinedText(lines) == joinedText(m_text))
        return false;
    // Parameters of the old text stay, so values set earlier survive a change of text.
    m_text = lines;
    registerVariables();
    return true;
}

void HtmlMarkup::buildItems(const HtmlLook& look) {
    m_cache.clearItems();
    // The leading break puts a break item in front of the first line, as a BR tag does for a later
    // one.
    HtmlItem first;
    first.kind = HtmlItemKind::Break;
    first.font = look.fonts[HtmlFontSlot::Font];
    m_cache.add(std::move(first));

    HtmlItem state;
    state.font = look.fonts[HtmlFontSlot::Font];

    QString s = flattenText();
    substituteVariables(s);
    qsizetype pos = 0;
    // Each token takes at least one character, so the loop ends.
    while (pos < s.size()) {
        const QString token = readToken(s, pos);
        if (token.startsWith(u'<'))
            applyTag(token, look, state);
        else
            addTextItem(token, state);
    }
}

QString HtmlMarkup::flattenText() const {
    const QString joined = joinedText(m_text);
    QString flat;
    flat.reserve(joined.size());
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const QChar c = joined[i];
        if (c == u'\r') {
            // A line that ends with a tag runs straight into the next one.
            if (i > 0 && joined[i - 1] != u'>')
                flat += u' ';
        } else if (c != u'\n') {
            flat += c;
        }
    }
    return flat;
}

void HtmlMarkup::substituteVariables(QString& s) const {
    // Values never hold "#" (neither stored ones nor the handler's answers),
    // so each step removes one reference, and the search may go on after the
    // inserted value.
    qsizetype from = 0;
    for (qsizetype p = s.indexOf(u'#', from); p >= 0; p = s.indexOf(u'#', from)) {
        const QString name = nameAt(s, p + 1);
        const HtmlParam* param = m_params.findParam(name);
        QString value = param ? param->asString : QStringLiteral("???") + name;
        value.remove(u'#');
        if (m_onGetVariable) {
            m_onGetVariable(common::upperAscii(name), value);
            value.remove(u'#');
        }
        // The extra 1 covers the "#": in "a #X b" with X = "12", two characters are replaced at p
        // = 2 and the search resumes at 4.
        s.replace(p, 1 + name.size(), value);
        from = p + value.size();
    }
}

void HtmlMarkup::registerVariables() {
    const QString u = common::upperAscii(flattenText());
    qsizetype pos = u.indexOf(u'#');
    while (pos >= 0) {
        const QString name = nameAt(u, pos + 1);
        if (!name.isEmpty() && !variableExists(name))
            m_params.addParam(name, QStringLiteral("[?]"));
        // An empty name still moves past its "#", so "##A" registers A.
        pos = u.indexOf(u'#', pos + 1 + name.size());
    }
}

bool HtmlMarkup::variableExists(const QString& name) const {
    return m_params.findParam(name) != nullptr;
}

QString HtmlMarkup::readToken(const QString& s, qsizetype& pos) {
    if (pos >= s.size())
        return {};
    if (s[pos] == u'<') {
        const qsizetype close = s.indexOf(u'>', pos + 1);
        const qsizetype end = close < 0 ? s.size() : close;
        // An unclosed tag runs to the end of the text and gets its ">" here, so applyTag can cut
        // one character off both ends.
        const QString tag = s.mid(pos, end - pos) + u'>';
        pos = close < 0 ? s.size() : close + 1;
        return tag;
    }
    const qsizetype start = pos;
    while (pos < s.size() && s[pos] != u'<' && !isSeparator(s[pos]))
        ++pos;
    // Separators stay with the word before them: "one, two" gives "one, " and "two".
    while (pos < s.size() && isSeparator(s[pos]))
        ++pos;
    return s.mid(start, pos - start);
}

QString HtmlMarkup::readWord(const QString& t, qsizetype& pos) {
    while (pos < t.size() && isWordDelimiter(t[pos]))
        ++pos;
    const qsizetype start = pos;
    while (pos < t.size() && !isWordDelimiter(t[pos]))
        ++pos;
    return t.mid(start, pos - start);
}

void HtmlMarkup::applyTag(const QString& token, const HtmlLook& look, HtmlItem& state) {
    const QString t = token.mid(1, token.size() - 2);
    qsizetype pos = 0;
    const QString w = common::upperAscii(readWord(t, pos));

    if (const std::optional<HtmlFontSlot> slot = namedFontSlot(w)) {
        state.font = look.fonts[*slot];
    } else if (w.startsWith(QStringLiteral("/H")) || w.startsWith(QStringLiteral("/F"))) {
        // There is no stack of fonts: a closing heading or font tag returns to the base font,
        // whichever tag was open.
        state.font = look.fonts[HtmlFontSlot::Font];
    } else if (w.startsWith(QStringLiteral("/A"))) {
        state.font.underline = false;
        state.ref.clear();
        state.font.color = m_linkColor;
    } else if (w == QStringLiteral("A")) {
        startLink(t, pos, look, state);
    } else if (w == QStringLiteral("BR")) {
        HtmlItem lineBreak;
        lineBreak.kind = HtmlItemKind::Break;
        lineBreak.font = state.font;
        m_cache.add(std::move(lineBreak));
    }
}

void HtmlMarkup::startLink(const QString& t, qsizetype pos, const HtmlLook& look, HtmlItem& state) {
    // Saved before the link colour replaces it, so that "/A" can put it back.
    m_linkColor = state.font.color;
    if (look.refColor != look.color) {
        state.font.color = look.refColor;
        state.font.underline = true;
    }
    if (common::upperAscii(readWord(t, pos)) != QStringLiteral("HREF"))
        return;
    // The reference is the rest of the tag, not one word, so "HREF=p?id=1" keeps its second "=".
    while (pos < t.size() && isWordDelimiter(t[pos]))
        ++pos;
    state.ref = stripQuotes(t.mid(pos));
}

void HtmlMarkup::addTextItem(const QString& token, const HtmlItem& state) {
    HtmlItem run;
    run.kind = HtmlItemKind::Text;
    run.font = state.font;
    run.text = token;
    run.ref = state.ref;
    m_cache.add(std::move(run));
}

} // namespace wdx::markup
