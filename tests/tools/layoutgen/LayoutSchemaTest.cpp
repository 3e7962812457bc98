/*
 * Checks that the layout generator and the runtime reader agree on the format. The source is built
 * from the generator's own tables, so a kind or property added there is tried without a new test
 * line. It is parsed, turned into JSON and handed as text to ui::readLayout, which must report no
 * problems.
 */
#include "platform/ui/UiFixture.h"
#include "support/LogCapture.h"
#include "tools/layoutgen/LayoutGen.h"

namespace {

using namespace layoutgen;
using ReaderAgreement = test::UiTest;

std::string sample(const PropertySpec& spec) {
    switch (spec.form) {
    case ValueForm::Text:
        return "\"a b\"";
    case ValueForm::Char:
        return "/";
    case ValueForm::Number:
        return "2.5";
    case ValueForm::Whole:
        return "-3";
    case ValueForm::Count:
        return "4";
    case ValueForm::Byte:
        return "128";
    case ValueForm::Percent:
        return "50";
    case ValueForm::Bool:
        return "true";
    case ValueForm::Pair:
        return "1,-2";
    case ValueForm::Size:
        return "10,20";
    case ValueForm::Scale:
        return "1.5";
    case ValueForm::Color:
        return "1,2,3";
    case ValueForm::Margin:
        return "1,2,3,4";
    case ValueForm::Texture:
        return "res/UI/x.png";
    case ValueForm::Choice:
        return std::string(spec.choices.front());
    }
    return "";
}

// One line per kind (or element) with every property it takes, and one more line for each
// further choice and for the other forms of a value.
std::string lines(const std::string& kind, const std::string& indent) {
    std::string line = indent + kind;
    std::string more;
    for (const PropertySpec& spec : propertiesOf(kind)) {
        line += " " + std::string(spec.key) + "=" + sample(spec);
        // Starts at 1 because sample() has already put the first choice on the main line, so three
        // choices give two extra lines. They need lines of their own, since a key given twice on
        // one line is an error.
        for (std::size_t i = 1; i < spec.choices.size(); ++i) {
            more += indent + kind + " " + std::string(spec.key) + "=" + std::string(spec.choices[i]) + "\n";
        }
        if (spec.form == ValueForm::Texture) {
            more += indent + kind + " " + std::string(spec.key) + "=frame:x.png\n";
        }
        if (spec.form == ValueForm::Scale) {
            more += indent + kind + " " + std::string(spec.key) + "=1,2\n";
        }
    }
    return line + "\n" + more;
}

TEST_F(ReaderAgreement, EveryKindAndPropertyTheGeneratorTakesIsReadWithoutAProblem) {
    const test::LogCapture missingArt;
    std::string source = "Panel pnl_root\n";
    // Elements are gathered apart from the widgets and appended last, because they must all stand
    // indented under this one RichText line.
    std::string elements = "  RichText\n";
    std::size_t kinds = 0;
    for (const std::string& kind : kindsAndTypes()) {
        if (isWidgetKind(kind)) {
            source += lines(kind, "  ");
            ++kinds;
        } else {
            elements += lines(kind, "    ");
        }
    }
    source += elements;
    const ParsedSource parsed = parseSource(source, "all.layout", {});
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    const std::vector<LayoutDocument> docs = generateDocuments(*parsed.layout);
    // No property here carries an @variant, so the base document is the one result.
    ASSERT_EQ(docs.size(), 1u);
    const ui::LayoutDocument read = ui::readLayout(docs.front().json.dump());
    EXPECT_EQ(read.problems, std::vector<std::string>{}) << source;
    ASSERT_TRUE(read.root);
    // The fixed count catches a table that has lost a kind, which the loop alone would not notice.
    EXPECT_EQ(kinds, 13u);
}

} // namespace
