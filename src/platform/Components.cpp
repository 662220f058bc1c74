/*
 * Walks a binary component stream once from front to back and picks the root control's font out of
 * it. A Parser checks the signature, then descends recursively: component reads names and
 * properties, value decodes or steps over what follows each property name, and applyFontProperty
 * turns a decoded Value into a setter call, resolving names through the tables. The reads share
 * one position and one failure flag that is never cleared, so a fault deep in the recursion needs
 * no return path of its own. The font is handed out only if the flag is still clear at the end.
 */
#include "platform/Components.h"

#include "platform/CodePage.h"

#include <QStringList>

#include <cstdint>
#include <cstring>
#include <utility>

namespace components {

namespace {

// Value tags of the stream.
enum Tag : std::uint8_t {
    // The tags count up from zero, so their order is the format: vaInt8 is 2 and vaDouble is 21,
    // and an entry put in the middle would shift those after it. A zero byte also ends the lists
    // of properties, children and items.
    vaNull = 0,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble,
};

// Components and values share this bound, since a property's value starts at its component's depth
// and nested lists add to it. Depths 0 to 32 are accepted and 33 fails, which limits the recursion
// whatever the stream holds.
constexpr int MaxDepth = 32;

// The kind tells which field counts: integer for Integer, text for both Text and Ident, set for
// Set.
struct Value
{
    // Other stays for values that are merely stepped over, such as floats, booleans, binaries and
    // lists. A known font property given one of them fails the stream.
    enum class Kind { Other, Integer, Text, Ident, Set } kind = Kind::Other;
    long long integer = 0;
    QString text;
    QStringList set;
};

struct NamedValue
{
    const char *name;
    int value;
};

// Red sits in the low byte: clRed is 0x0000FF and clBlue 0xFF0000. Entries with the top bit set
// need the int cast, because such a literal is unsigned and brace initialisation refuses to narrow
// it.
constexpr NamedValue ColorNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", int(0x80000000)},
    {"clBackground", int(0x80000001)},
    {"clActiveCaption", int(0x80000002)},
    {"clInactiveCaption", int(0x80000003)},
    {"clMenu", int(0x80000004)},
    {"clWindow", int(0x80000005)},
    {"clWindowFrame", int(0x80000006)},
    {"clMenuText", int(0x80000007)},
    {"clWindowText", int(0x80000008)},
    {"clCaptionText", int(0x80000009)},
    {"clActiveBorder", int(0x8000000A)},
    {"clInactiveBorder", int(0x8000000B)},
    {"clAppWorkSpace", int(0x8000000C)},
    {"clHighlight", int(0x8000000D)},
    {"clHighlightText", int(0x8000000E)},
    {"clBtnFace", int(0x8000000F)},
    {"clBtnShadow", int(0x80000010)},
    {"clGrayText", int(0x80000011)},
    {"clBtnText", int(0x80000012)},
    {"clInactiveCaptionText", int(0x80000013)},
    {"clBtnHighlight", int(0x80000014)},
    {"cl3DDkShadow", int(0x80000015)},
    {"cl3DLight", int(0x80000016)},
    {"clInfoText", int(0x80000017)},
    {"clInfoBk", int(0x80000018)},
    {"clHotLight", int(0x8000001A)},
    {"clGradientActiveCaption", int(0x8000001B)},
    {"clGradientInactiveCaption", int(0x8000001C)},
    {"clMenuHighlight", int(0x8000001D)},
    {"clMenuBar", int(0x8000001E)},
};

constexpr NamedValue CharsetNames[] = {
    {"ANSI_CHARSET", 0},
    {"DEFAULT_CHARSET", 1},
    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},
    {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},
    {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

constexpr NamedValue PitchNames[] = {{"fpDefault", 0}, {"fpVariable", 1}, {"fpFixed", 2}};

constexpr NamedValue QualityNames[] = {
    {"fqDefault", 0},
    {"fqDraft", 1},
    {"fqProof", 2},
    {"fqNonAntialiased", 3},
    {"fqAntialiased", 4},
    {"fqClearType", 5},
    {"fqClearTypeNatural", 6},
};

// Each value is one bit, so a set is the OR of its elements: fsBold with fsUnderline gives 5.
constexpr NamedValue StyleNames[] = {{"fsBold", 1}, {"fsItalic", 2}, {"fsUnderline", 4}, {"fsStrikeOut", 8}};

// Compares without regard to case. A missing name must give nullopt and not 0, since 0 is a real
// value here, as for clBlack or fpDefault.
template <size_t N> std::optional<int> lookUp(const NamedValue (&table)[N], const QString &name)
{
    for (const NamedValue &entry : table) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return std::nullopt;
}

// Reads one stream; any fault sets `failed` and every later read gives nothing.
class Parser
{
public:
    explicit Parser(const QByteArray &data)
        : m_data(data)
    { }

    std::optional<TPlatformFont> run()
    {
        if (!m_data.startsWith("TPF0"))
            return std::nullopt;
        m_pos = 4;
        TPlatformFont font;
        component(0, &font);
        // The font is filled during the walk, so after a late fault it may hold some of the
        // properties. It is then dropped whole.
        if (m_failed)
            return std::nullopt;
        return font;
    }

private:
    bool fail()
    {
        m_failed = true;
        return false;
    }

    // Copies the next count bytes out, or fails and leaves both the target and the position as
    // they were. Callers therefore set their target to zero first.
    bool take(void *out, qsizetype count)
    {
        // The count is compared with what is left instead of being added to the position, so a
        // huge length cannot overflow the sum.
        if (m_failed || count < 0 || count > m_data.size() - m_pos)
            return fail();
        if (count > 0)
            std::memcpy(out, m_data.constData() + m_pos, size_t(count));
        m_pos += count;
        return true;
    }

    std::uint8_t byte()
    {
        std::uint8_t b = 0;
        take(&b, 1);
        return b;
    }

    // Looks at the next byte without consuming it. Running out of data here is a fault, because a
    // list must still be closed by its zero byte.
    std::uint8_t peek()
    {
        if (m_failed || m_pos >= m_data.size()) {
            fail();
            return 0;
        }
        return std::uint8_t(m_data[m_pos]);
    }

    // Reads a number in the host's byte order; copying the bytes lets it start at an unaligned
    // position. A failed read gives 0.
    template <typename T> T number()
    {
        T value {};
        take(&value, sizeof(T));
        return value;
    }

    // Also serves to skip data when the result is ignored. Lengths come from the stream as signed
    // numbers, so negative ones are refused here.
    QByteArray bytes(qsizetype count)
    {
        if (m_failed || count < 0 || count > m_data.size() - m_pos) {
            fail();
            return {};
        }
        QByteArray out = m_data.mid(m_pos, count);
        m_pos += count;
        return out;
    }

    // One length byte and then up to 255 bytes. An empty result can mean an empty string or a
    // failed read.
    QByteArray shortString() { return bytes(byte()); }

    // One component: optional prefix, class name, name, properties, children.
    void component(int depth, TPlatformFont *font)
    {
        if (depth > MaxDepth) {
            fail();
            return;
        }
        // A prefix byte has its high four bits set, which a class name shorter than 240 bytes
        // cannot have in its length byte. Flag 0x02 announces one extra value, read just to get
        // past it: 0xF2 has it, 0xF0 does not.
        if ((peek() & 0xF0) == 0xF0) {
            const std::uint8_t flags = byte() & 0x0F;
            if (flags & 0x02)
                value(depth);
        }
        if (shortString().isEmpty())
            fail(); // every component names its class
        shortString();
        // A property starts with the length of its name, so a zero byte can only be the end of the
        // list.
        while (!m_failed && peek() != vaNull) {
            const QString name = QString::fromLatin1(shortString());
            const Value v = value(depth);
            if (font && name.startsWith(QLatin1String("Font."), Qt::CaseInsensitive))
                applyFontProperty(*font, name.mid(5), v);
        }
        // Consumes the zero that closed the properties; the one after the children is consumed the
        // same way.
        byte();
        // Children get no font, so their own Font properties are read past and cannot overwrite
        // the root's.
        while (!m_failed && peek() != vaNull)
            component(depth + 1, nullptr);
        byte();
    }

    // Consumes exactly one tagged value, even when its content is of no use, as the next property
    // name begins right behind it. An unknown tag has no known length and so fails the stream.
    Value value(int depth)
    {
        Value v;
        if (depth > MaxDepth) {
            fail();
            return v;
        }
        switch (byte()) {
        case vaInt8:
            v.kind = Value::Kind::Integer;
            // Integers are signed: the byte 0xF4 becomes -12, a usual form for a font height.
            v.integer = number<std::int8_t>();
            break;
        case vaInt16:
            v.kind = Value::Kind::Integer;
            v.integer = number<std::int16_t>();
            break;
        case vaInt32:
            v.kind = Value::Kind::Integer;
            v.integer = number<std::int32_t>();
            break;
        case vaInt64:
            v.kind = Value::Kind::Integer;
            v.integer = number<std::int64_t>();
            break;
        case vaExtended:
            bytes(10);
            break;
        case vaSingle:
            bytes(4);
            break;
        case vaCurrency:
        case vaDate:
        case vaDouble:
            bytes(8);
            break;
        case vaString:
            v.kind = Value::Kind::Text;
            v.text = codepage::toUnicode(shortString());
            break;
        case vaLString:
            v.kind = Value::Kind::Text;
            v.text = codepage::toUnicode(bytes(number<std::int32_t>()));
            break;
        case vaUTF8String:
            v.kind = Value::Kind::Text;
            v.text = QString::fromUtf8(bytes(number<std::int32_t>()));
            break;
        case vaWString: {
            const std::int32_t count = number<std::int32_t>();
            // The count is in 16-bit units, so 9 bytes left allow 4. It must be checked before the
            // QString is built, which would otherwise read count units from an empty buffer.
            if (count < 0 || count > (m_data.size() - m_pos) / 2) {
                fail();
                break;
            }
            const QByteArray units = bytes(qsizetype(count) * 2);
            v.kind = Value::Kind::Text;
            v.text = QString(reinterpret_cast<const QChar *>(units.constData()), count);
            break;
        }
        case vaIdent:
            v.kind = Value::Kind::Ident;
            v.text = QString::fromLatin1(shortString());
            break;
        case vaFalse:
        case vaTrue:
        case vaNil:
            break;
        case vaBinary:
            bytes(number<std::int32_t>());
            break;
        case vaSet:
            v.kind = Value::Kind::Set;
            while (!m_failed) {
                const QByteArray element = shortString();
                // An empty name ends the set; a failed read looks the same and ends the loop too.
                if (element.isEmpty())
                    break;
                v.set.append(QString::fromLatin1(element));
            }
            break;
        case vaList:
            while (!m_failed && peek() != vaNull)
                value(depth + 1);
            byte();
            break;
        case vaCollection:
            while (!m_failed && peek() != vaNull) {
                const std::uint8_t next = peek();
                // An item may carry an integer before its vaList tag; it is stepped over. The
                // item's properties then follow up to a zero, and another zero ends the
                // collection.
                if (next == vaInt8 || next == vaInt16 || next == vaInt32)
                    value(depth + 1);
                if (byte() != vaList) {
                    fail();
                    break;
                }
                while (!m_failed && peek() != vaNull) {
                    shortString();
                    value(depth + 1);
                }
                byte();
            }
            byte();
            break;
        default:
            fail();
            break;
        }
        return v;
    }

    // A property the font does not know is stepped over; a known one with a value
    // of the wrong kind or an unknown name makes the stream invalid.
    void applyFontProperty(TPlatformFont &font, const QString &property, const Value &v)
    {
        auto integerOr = [&](const auto &table) -> std::optional<long long> {
            if (v.kind == Value::Kind::Integer)
                return v.integer;
            if (v.kind == Value::Kind::Ident) {
                if (const std::optional<int> known = lookUp(table, v.text))
                    return *known;
            }
            return std::nullopt;
        };
        // An integer is accepted as well as a name, so a pitch may come as fpFixed or as 2.
        auto identOnly = [&](const auto &table) -> std::optional<long long> {
            if (v.kind == Value::Kind::Ident) {
                if (const std::optional<int> known = lookUp(table, v.text))
                    return *known;
            }
            if (v.kind == Value::Kind::Integer)
                return v.integer;
            return std::nullopt;
        };
        auto integerOnly = [&]() -> std::optional<long long> {
            if (v.kind == Value::Kind::Integer)
                return v.integer;
            return std::nullopt;
        };

        const QString p = property.toLower();
        std::optional<long long> n;
        if (p == QLatin1String("charset")) {
            if ((n = integerOr(CharsetNames)))
                font.setCharset(std::uint8_t(*n));
        } else if (p == QLatin1String("color")) {
            if ((n = integerOr(ColorNames)))
                font.setColor(std::int32_t(*n));
        } else if (p == QLatin1String("height")) {
            if ((n = integerOnly()))
                font.setHeight(int(*n));
        } else if (p == QLatin1String("size")) {
            if ((n = integerOnly()))
                font.setSize(int(*n));
        } else if (p == QLatin1String("orientation")) {
            if ((n = integerOnly()))
                font.setOrientation(int(*n));
        } else if (p == QLatin1String("pitch")) {
            if ((n = identOnly(PitchNames)))
                font.setPitch(std::uint8_t(*n));
        } else if (p == QLatin1String("quality")) {
            if ((n = identOnly(QualityNames)))
                font.setQuality(std::uint8_t(*n));
        } else if (p == QLatin1String("name")) {
            if (v.kind != Value::Kind::Text) {
                fail();
                return;
            }
            font.setName(v.text);
            return;
        } else if (p == QLatin1String("style")) {
            if (v.kind != Value::Kind::Set) {
                fail();
                return;
            }
            // The mask is built completely before it is set, so an unknown element leaves the
            // font's style untouched.
            std::uint8_t style = 0;
            for (const QString &element : v.set) {
                const std::optional<int> bit = lookUp(StyleNames, element);
                if (!bit) {
                    fail();
                    return;
                }
                style |= std::uint8_t(*bit);
            }
            font.setStyle(style);
            return;
        } else {
            return;
        }
        // Only the numeric properties get here; name, style and unknown properties have returned
        // above.
        if (!n)
            fail();
    }

    // Held by reference, so the array must outlive the parser.
    const QByteArray &m_data;
    // Stays between 0 and the data size, which keeps the remaining count in the bounds checks from
    // going negative.
    qsizetype m_pos = 0;
    bool m_failed = false;
};

} // namespace

std::optional<TPlatformFont> readRootFont(const QByteArray &stream)
{
    // A fresh parser for each stream, since neither the position nor the failure flag is reset for
    // a second run.
    return Parser(stream).run();
}

} // namespace components
