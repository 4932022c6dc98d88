/*
 * Turns marked-up lines into a flat list of line breaks and text runs, each run with its own copy
 * of font and reference. BuildItems joins the lines, replaces variables, then cuts the result into
 * tokens; tags change a running state or add a break, and other tokens become runs in that state.
 * Parameters are kept apart from the list: setting a text registers the names it mentions, and
 * values already stored survive it. The list holds no sizes or positions yet, as those need fonts
 * and are filled in by the panel.
 */
#include "markup/HTMLPnl_parse.h"

namespace wdx {

namespace {

// FlattenText turns the carriage return into a space and drops the line feed, so both characters
// are needed.
const QString LineEnd = QStringLiteral("\r\n");
// A line may be wrapped after any of these, since ReadToken ends a text token behind them.
const QString WordSeparators = QStringLiteral(" ,+-/*=:;");

bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           u == u'_';
}

// The variable name that starts at pos: the longest run of name characters.
QString NameAt(const QString& s, qsizetype pos) {
    qsizetype end = pos;
    while (end < s.size() && IsNameChar(s[end]))
        ++end;
    return s.mid(pos, end - pos);
}

bool IsSeparator(QChar c) {
    return WordSeparators.contains(c);
}
// Narrower than the separators of plain text: a slash has to stay in the word for closing tags to
// be recognised.
bool IsWordDelimiter(QChar c) {
    return c == u' ' || c == u'=';
}

QString JoinedText(const QStringList& lines) {
    QString joined;
    for (const QString& line : lines)
        joined += line + LineEnd;
    return joined;
}

// The font slot a tag word names exactly ("H1" ... "H6", "F1" ... "F4"), or -1.
int NamedFontSlot(const QString& w) {
    // Also guards the access to w[1]. The word must already be upper case: H3 gives hs_H1 + 2,
    // while H7 gives -1.
    if (w.size() != 2)
        return -1;
    const char16_t digit = w[1].unicode();
    if (w[0] == u'H' && digit >= u'1' && digit <= u'6')
        return hs_H1 + (digit - u'1');
    if (w[0] == u'F' && digit >= u'1' && digit <= u'4')
        return hs_F1 + (digit - u'1');
    return -1;
}

QString StripQuotes(QString value) {
    // Each end is tested by itself, so a value with a quote on one side only loses just that one.
    if (value.startsWith(u'"'))
        value.remove(0, 1);
    if (value.endsWith(u'"'))
        value.chop(1);
    return value;
}

} // namespace

void THTMLCash::Insert(int index, THTMLItem item) {
    items_.insert(items_.begin() + index, std::move(item));
}

// Changes only a to z, so the result does not depend on the locale and keeps its length.
QString UpperAscii(const QString& s) {
    QString upper = s;
    for (QChar& c : upper) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

bool SameAsciiText(const QString& a, const QString& b) {
    return UpperAscii(a) == UpperAscii(b);
}

const THTMLParam* THTMLParams::FindParam(const QString& name) const {
    for (const THTMLParam& param : params_) {
        if (SameAsciiText(param.Name, name))
            return &param;
    }
    return nullptr;
}

// An unknown name is added with an empty value, so a caller can set a variable before any text
// mentions it; RegisterVariables then leaves it alone.
THTMLParam& THTMLParams::ParamByName(const QString& name) {
    for (THTMLParam& param : params_) {
        if (SameAsciiText(param.Name, name))
            return param;
    }
    params_.push_back({UpperAscii(name), QString()});
    return params_.back();
}

void THTMLParams::AddParam(const QString& name, const QString& value) {
    // Does not look for duplicates. Lookups return the first match, so a second entry of the same
    // name would never be found.
    params_.push_back({name, value});
}

bool THTMLMarkup::SetText(const QStringList& lines) {
    // Compares the joined form, so lines that differ only in how they are split at line ends count
    // as equal.
    if (JoinedText(lines) == JoinedText(text_))
        return false;
    text_ = lines;
    // Reads text_, so it must follow the assignment.
    RegisterVariables();
    return true;
}

void THTMLMarkup::BuildItems(const THTMLLook& look) {
    cash_.ClearItems();
    // The opening break gives the panel a place to set the pen and measure the first line.
    THTMLItem first;
    first.Kind = ik_Break;
    first.Font = look.Fonts[hs_Font];
    cash_.Add(std::move(first));

    THTMLItem state;
    state.Font = look.Fonts[hs_Font];

    QString s = FlattenText();
    // Runs before the tokens are cut, so tags in a value take effect and its separators allow
    // wrapping.
    SubstituteVariables(s);
    qsizetype pos = 0;
    // Ends because ReadToken moves pos by at least one character while text remains.
    while (pos < s.size()) {
        const QString token = ReadToken(s, pos);
        if (token.startsWith(u'<'))
            ApplyTag(token, look, state);
        else
            AddTextItem(token, state);
    }
}

// The lines a and b become "a b " with a space for each line end. An empty first line adds none.
QString THTMLMarkup::FlattenText() const {
    const QString joined = JoinedText(text_);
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

void THTMLMarkup::SubstituteVariables(QString& s) const {
    // Values never hold "#" (neither stored ones nor the handler's answers),
    // so each step removes one reference, and the search may go on after the
    // inserted value.
    qsizetype from = 0;
    for (qsizetype p = s.indexOf(u'#', from); p >= 0; p = s.indexOf(u'#', from)) {
        // For "x=#a;" the name is "a"; if its value is 5, the two characters from "#" on are
        // replaced and the text becomes "x=5;".
        const QString name = NameAt(s, p + 1);
        const THTMLParam* param = params_.FindParam(name);
        QString value = param ? param->AsString : QStringLiteral("???") + name;
        value.remove(u'#');
        if (onGetVariable_) {
            // The handler gets the name in upper case and the value found so far, which stands if
            // the handler leaves it untouched.
            onGetVariable_(UpperAscii(name), value);
            value.remove(u'#');
        }
        s.replace(p, 1 + name.size(), value);
        from = p + value.size();
    }
}

void THTMLMarkup::RegisterVariables() {
    // Works on the raw text, so names appearing only inside values are not registered. Upper case
    // makes the stored names uniform: "#varname" is kept as VARNAME.
    const QString u = UpperAscii(FlattenText());
    qsizetype pos = u.indexOf(u'#');
    while (pos >= 0) {
        const QString name = NameAt(u, pos + 1);
        if (!name.isEmpty() && !VariableExists(name))
            params_.AddParam(name, QStringLiteral("[?]"));
        // Steps over the sign even when no name follows, so the search moves on.
        pos = u.indexOf(u'#', pos + 1 + name.size());
    }
}

bool THTMLMarkup::VariableExists(const QString& name) const {
    return params_.FindParam(name) != nullptr;
}

// Returns a whole tag, or a word with the separators behind it: "a, b" gives "a, " and then "b".
// Trailing spaces thus stay with the word before a wrap.
QString THTMLMarkup::ReadToken(const QString& s, qsizetype& pos) {
    if (pos >= s.size())
        return {};
    if (s[pos] == u'<') {
        const qsizetype close = s.indexOf(u'>', pos + 1);
        const qsizetype end = close < 0 ? s.size() : close;
        // An unclosed tag runs to the end of the text and still gets its closing bracket, because
        // ApplyTag cuts one character from both ends.
        const QString tag = s.mid(pos, end - pos) + u'>';
        pos = close < 0 ? s.size() : close + 1;
        return tag;
    }
    const qsizetype start = pos;
    while (pos < s.size() && s[pos] != u'<' && !IsSeparator(s[pos]))
        ++pos;
    while (pos < s.size() && IsSeparator(s[pos]))
        ++pos;
    return s.mid(start, pos - start);
}

// Leaves pos at the delimiter behind the word, so the next call or StartLink goes on from there.
// At the end of the tag the word is empty.
QString THTMLMarkup::ReadWord(const QString& t, qsizetype& pos) {
    while (pos < t.size() && IsWordDelimiter(t[pos]))
        ++pos;
    const qsizetype start = pos;
    while (pos < t.size() && !IsWordDelimiter(t[pos]))
        ++pos;
    return t.mid(start, pos - start);
}

// Tags that match no branch vanish without a trace in the list.
void THTMLMarkup::ApplyTag(const QString& token, const THTMLLook& look, THTMLItem& state) {
    const QString t = token.mid(1, token.size() - 2);
    qsizetype pos = 0;
    const QString w = UpperAscii(ReadWord(t, pos));

    if (const int slot = NamedFontSlot(w); slot >= 0) {
        // Replaces the whole font, including a link's colour and underline, but the reference in
        // state stays until the link is closed.
        state.Font = look.Fonts[static_cast<std::size_t>(slot)];
    } else if (w.startsWith(QStringLiteral("/H")) || w.startsWith(QStringLiteral("/F"))) {
        state.Font = look.Fonts[hs_Font];
    } else if (w.startsWith(QStringLiteral("/A"))) {
        state.Font.Underline = false;
        state.Ref.clear();
        // Undoes the colour change of StartLink, which saved the earlier colour in linkColor_.
        state.Font.Color = linkColor_;
    } else if (w == QStringLiteral("A")) {
        StartLink(t, pos, look, state);
    } else if (w == QStringLiteral("BR")) {
        THTMLItem lineBreak;
        lineBreak.Kind = ik_Break;
        lineBreak.Font = state.Font;
        cash_.Add(std::move(lineBreak));
    }
}

void THTMLMarkup::StartLink(const QString& t, qsizetype pos, const THTMLLook& look,
                            THTMLItem& state) {
    linkColor_ = state.Font.Color;
    // A link colour equal to the panel colour would hide the text, so such a link keeps its normal
    // look. Its reference is still read below and can be clicked.
    if (look.RefColor != look.Color) {
        state.Font.Color = look.RefColor;
        state.Font.Underline = true;
    }
    if (UpperAscii(ReadWord(t, pos)) != QStringLiteral("HREF"))
        return;
    while (pos < t.size() && IsWordDelimiter(t[pos]))
        ++pos;
    // Takes all that is left of the tag, so a reference may contain spaces, and keeps its letter
    // case because t was never converted.
    state.Ref = StripQuotes(t.mid(pos));
}

void THTMLMarkup::AddTextItem(const QString& token, const THTMLItem& state) {
    THTMLItem run;
    run.Kind = ik_Text;
    run.Font = state.Font;
    run.Text = token;
    run.Ref = state.Ref;
    cash_.Add(std::move(run));
}

} // namespace wdx
