/*
 * Checks iniValue and withIniText against QSettings, which reads the same bytes from a temporary
 * file. Random files and texts are built from short lists of awkward pieces, with fixed seeds so
 * that a failing round comes up again. One test only reads; the next writes a text under one key,
 * reads it back both ways and checks that the other key kept its kind and text. The last two tests
 * pin exact output for single cases, including the serialized variants that are kept out of the
 * random files.
 */
#include "toolkit/ini_text.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Kind = IniValue::Kind;

std::string pick(std::mt19937& random, const std::vector<std::string>& choices)
{
    // The list must not be empty: size() - 1 would wrap round to the largest index.
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

// Both 0 and most can come out, so upTo(random, 5) == 0 holds about one time in six.
std::size_t upTo(std::mt19937& random, std::size_t most)
{
    return std::uniform_int_distribution<std::size_t>(0, most)(random);
}

// Random settings files of headers, keys and values full of the format's special characters
// (but no serialized variant, which is what QSettings must not be given).
std::string randomFile(std::mt19937& random)
{
    static const std::vector<std::string> headers = {"[General]", "[general]", " [ GENERAL ] ", "[Other]",
                                                     "[%General]", "[General", "[Other]x=1"};
    // %47 is an escaped G, so B%47COLOR spells BGCOLOR and must be found under that name.
    static const std::vector<std::string> keys = {"BGCOLOR", "LNCOLOR", " BGCOLOR ", "B%47COLOR", "bgcolor", "X"};
    // Single characters can fall together into longer forms: a backslash, x, 4 and 7 in a row make
    // the escape \x47.
    static const std::vector<std::string> tokens = {
        "=", " ", "\t", "\n", "\r", ";", ",", "\"", "\\", "x", "4", "7", "a", "Z", "@", "@@", "@Rect(1 2 3 4)",
        "@Size(", "@Point(", "@ByteArray(", "@Invalid()", ")", "é"};
    static const std::vector<std::string> lineBreaks = {"\n", "\r\n", "\r", "\n\r", "\n\n"};
    // Qt 6.4 keeps blanks after a byte order mark in the first key; that line is left alone.
    std::string file = upTo(random, 5) == 0 ? "\xEF\xBB\xBFX=0\n" : "";
    for (std::size_t line = upTo(random, 6); line > 0; --line) {
        // Of the five kinds, 0 gives a section header, 1 to 3 give a key with its equals sign, and
        // 4 gives loose tokens with no key before them.
        const std::size_t kind = upTo(random, 4);
        if (kind == 0)
            file += pick(random, headers);
        else if (kind <= 3)
            file += pick(random, keys) + pick(random, {"=", " = ", "\t="});
        // A header gets at most one token after it, so that many headers stay whole while some are
        // followed by stray text.
        for (std::size_t token = upTo(random, kind == 0 ? 1 : 8); token > 0; --token)
            file += pick(random, tokens);
        file += pick(random, lineBreaks);
    }
    return file;
}

std::string randomText(std::mt19937& random)
{
    // The NUL is built by length because a "\0" literal would become an empty string. The 4 and f
    // can land right after \x01, where a reader could take them for more digits of a hex escape.
    static const std::vector<std::string> pieces = {"a", " ", "\t", "\n", "\r", "\"", "\\", ",", ";", "=", "@",
                                                    "\x01", "\x7f", "4", "f", "é", std::string(1, '\0')};
    std::string text;
    for (std::size_t piece = upTo(random, 10); piece > 0; --piece)
        text += pick(random, pieces);
    return text;
}

class IniTextTest : public testing::Test {
protected:
    // What QSettings reads from the same file; a fresh file name each time, since QSettings
    // keeps files it has read.
    IniValue qtValue(const std::string& file, const char* key)
    {
        const QString path = folder.filePath(QString::number(++files) + ".conf");
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.data(), static_cast<qint64>(file.size()));
        // Closing writes out what is buffered, so QSettings finds the whole file.
        out.close();
        const QSettings settings(path, QSettings::IniFormat);
        if (!settings.contains(key))
            return {};
        const QVariant value = settings.value(key);
        // QSettings gives other types too: an unquoted value with a comma, such as 1,2, comes back
        // as a string list.
        if (value.typeId() != QMetaType::QString)
            return {Kind::OtherType, {}};
        return {Kind::Text, value.toString().toStdString()};
    }

    void expectReadAsQtReadsIt(const std::string& file)
    {
        for (const char* key : {"BGCOLOR", "LNCOLOR"}) {
            const IniValue ours = iniValue(file, key);
            const IniValue qts = qtValue(file, key);
            EXPECT_EQ(ours.kind, qts.kind) << key << " in " << testing::PrintToString(file);
            // Qt turns bytes that are not UTF-8 into U+FFFD; ours keeps them as they are.
            EXPECT_EQ(QString::fromStdString(ours.text).toStdString(), qts.text)
                << key << " in " << testing::PrintToString(file);
        }
    }

    QTemporaryDir folder;
    int files = 0;
};

TEST_F(IniTextTest, ReadsEveryFileAsQSettingsDoes)
{
    std::mt19937 random(20261217);
    for (int round = 0; round < 1500; ++round)
        expectReadAsQtReadsIt(randomFile(random));
}

TEST_F(IniTextTest, AWrittenTextReadsBackExactlyHereAndInQSettingsAndTheOtherKeysStay)
{
    std::mt19937 random(1217);
    for (int round = 0; round < 1000; ++round) {
        const std::string file = randomFile(random);
        const std::string text = randomText(random);
        // Read before the write, so that the checks below compare the other key with its state in
        // the untouched file.
        const IniValue other = iniValue(file, "LNCOLOR");
        const std::string written = withIniText(file, "BGCOLOR", text);

        const IniValue read = iniValue(written, "BGCOLOR");
        EXPECT_EQ(read.kind, Kind::Text);
        EXPECT_EQ(read.text, text) << testing::PrintToString(written);
        EXPECT_EQ(iniValue(written, "LNCOLOR").kind, other.kind);
        EXPECT_EQ(iniValue(written, "LNCOLOR").text, other.text);
        // Comparing the written file again covers QSettings' reading of both keys, not just our
        // own.
        expectReadAsQtReadsIt(written);
    }
}

TEST(IniText, AWriteChangesOnlyTheValuesLineOrAddsOneAtTheTopLevelSectionsStart)
{
    struct Case {
        std::string before;
        std::string after;
    };
    // A new line goes right after the [General] header, or with a new header at the start of the
    // file but behind a byte order mark. After "[General] " the new text stands before "; c",
    // which then ends the same line. A key in [Editor] is another key and stays. In the last case
    // the key occurs twice: the later line is the one replaced, together with the line its
    // backslash continues onto.
    const Case cases[] = {
        {"", "[General]\nBGCOLOR=7\n"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF[General]\nBGCOLOR=7\n"},
        {"; mine\r\n[Editor]\r\nBGCOLOR=1\r\n", "[General]\nBGCOLOR=7\n; mine\r\n[Editor]\r\nBGCOLOR=1\r\n"},
        {"[Editor]\nA=1\n[General]\nLNCOLOR=2\n", "[Editor]\nA=1\n[General]\nBGCOLOR=7\nLNCOLOR=2\n"},
        {"[General]\r\n", "[General]\nBGCOLOR=7\r\n"},
        {"[General] ; c\n", "[General] \nBGCOLOR=7; c\n"},
        {"[General]\"\nX=1\n", "[General]\nBGCOLOR=7\n[General]\"\nX=1\n"},
        {"[General]\nBGCOLOR = 1 ; old\nBGCOLOR=2\\\n  3\n[x]\n", "[General]\nBGCOLOR = 1 ; old\nBGCOLOR=7\n[x]\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withIniText(c.before, "BGCOLOR", "7"), c.after) << testing::PrintToString(c.before);
}

TEST(IniText, ASerializedVariantIsAnotherTypeAndIsNeverDecoded)
{
    // A variant whose stream claims a list of a thousand million points.
    const std::string file = "[General]\nBGCOLOR=@Variant(\\0\\0\\0GIF89a\\0\\0\\x3)\n"
                             "LNCOLOR=\"\\x40Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\"\n";
    EXPECT_EQ(iniValue(file, "BGCOLOR").kind, Kind::OtherType);
    // \x40 is an escaped @, so the marker must be recognised after unescaping and inside quotes as
    // well.
    EXPECT_EQ(iniValue(file, "LNCOLOR").kind, Kind::OtherType);
    // The first 10 bytes are "[General]" and its line feed; all that follows them, both variants
    // included, must come through unchanged.
    EXPECT_EQ(withIniText(file, "LNSTYLE", "2"), "[General]\nLNSTYLE=2\n" + file.substr(10));
}

} // namespace
