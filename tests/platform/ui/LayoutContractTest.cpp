/*
 * Checks widget trees and layout files against contracts, the lists of widget paths that must
 * exist and the kinds they must have. One test passes a contract directly to checkContract; the
 * others parse contract text with readContract, whose entries checkLayoutFile can then hold
 * against files in the fixture's folder. Problems come back as text, and the tests compare the
 * whole list, so wording and order both matter.
 */
#include "platform/ui/LayoutContract.h"

#include "platform/ui/UiFixture.h"

namespace {

using namespace ui;
using Contract = test::UiTest;

TEST_F(Contract, EveryMissingPathAndWrongKindIsReported) {
    WidgetPtr root = build(R"({"layout": 1, "root": {"kind": "Panel", "name": "pnl_root", "children": [
        {"kind": "Panel", "name": "pnl_a", "children": [{"kind": "Image", "name": "btn_close"}]},
        {"kind": "Text", "name": "lbl_title"},
        {"kind": "ScrollView", "name": "slv_list", "children": [{"kind": "Button", "name": "btn_item1"}]}]}})");
    ASSERT_TRUE(root);
    // Paths start below the root, so pnl_root is not part of them. An entry with nullopt names no
    // kind; the one for pnl_a asks for a kind that the widget does not have.
    const std::vector<std::string> problems = checkContract(*root, {{"pnl_a/btn_close", std::nullopt},
                                                                    {"pnl_a/btn_open", std::nullopt},
                                                                    {"lbl_title", std::nullopt},
                                                                    {"slv_list/btn_item1", std::nullopt},
                                                                    {"pnl_a", WidgetKind::ScrollView},
                                                                    {"pnl_b/img_x", std::nullopt}});
    // The widget named btn_close is an Image and yields two problems. A missing path names the
    // first step that was not found: btn_open inside the existing pnl_a, but pnl_b itself for
    // pnl_b/img_x.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "wrong kind: pnl_a/btn_close is Image, its name says Button",
                            "wrong kind: pnl_a/btn_close is Image, expected Button",
                            "missing: pnl_a/btn_open (no \"btn_open\")",
                            "wrong kind: pnl_a is Panel, expected ScrollView",
                            "missing: pnl_b/img_x (no \"pnl_b\")",
                        }));
}

TEST_F(Contract, AContractFileChecksEachLayoutAndItsVariants) {
    write(packed / "res/UI/ui_t.json",
          R"({"layout": 1, "root": {"kind": "Panel", "children": [{"kind": "Button", "name": "btn_ok"}]}})");
    // The variant lacks the button, and the contract below does not list this file; it is reached
    // through ui_t.json.
    write(packed / "res/UI/ui_t_iphone4.json", R"({"layout": 1, "root": {"kind": "Panel"}})");
    std::vector<std::string> fileProblems;
    // Items one and two ask for the same widget in the two accepted forms; item three has a number
    // as its path and is reported, counting from 1.
    const std::vector<ContractEntry> entries = readContract(
        R"({"res/UI/ui_t.json": ["btn_ok", {"path": "btn_ok", "kind": "Button"}, {"path": 3}],
            "res/UI/ui_gone.json": []})",
        fileProblems);
    EXPECT_EQ(fileProblems,
              std::vector<std::string>{
                  "res/UI/ui_t.json: item 3 is neither a path nor {\"path\": ..., \"kind\": a widget kind}"});
    // In the order of their paths.
    ASSERT_EQ(entries.size(), 2u);
    // "ui_gone" sorts before "ui_t", so entry 1 is ui_t although it was written first. The base
    // layout passes, and the variant's message appears twice because both valid items ask for
    // btn_ok.
    EXPECT_EQ(checkLayoutFile(entries[1]),
              (std::vector<std::string>{"res/UI/ui_t_iphone4.json: missing: btn_ok (no \"btn_ok\")",
                                        "res/UI/ui_t_iphone4.json: missing: btn_ok (no \"btn_ok\")"}));
    // Even an empty list of paths requires the layout file to exist.
    EXPECT_EQ(checkLayoutFile(entries[0]), std::vector<std::string>{"res/UI/ui_gone.json: file not found"});
}

TEST_F(Contract, AnItemNestedDeeperThanTheStackIsReportedByItsPlace) {
    // Reading one nested call per bracket would need 200000 of them.
    const std::size_t depth = 200000;
    std::vector<std::string> problems;
    const std::vector<ContractEntry> entries = readContract(
        R"({"res/UI/ui_t.json": ["btn_ok", )" + std::string(depth, '[') + std::string(depth, ']') + "]}",
        problems);
    ASSERT_EQ(entries.size(), 1u);
    // The brackets balance, so only the nested item is rejected and btn_ok before it is kept.
    EXPECT_EQ(entries[0].paths.size(), 1u);
    EXPECT_EQ(problems, std::vector<std::string>{"res/UI/ui_t.json: item 2 is neither a path nor {\"path\": "
                                                 "..., \"kind\": a widget kind}"});
}

} // namespace
