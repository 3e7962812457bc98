/*
 * Checks the registry that builds message types at run time from compiled schema files, so that
 * messages can be made, decoded and converted by name. The fixture's tests share the process-wide
 * registry, filled once from the shipped files, and exchange bytes with linked message classes to
 * show that both sides agree on the wire. Tests of the registration rules mostly fill a registry
 * of their own. Families must be registered after those they import.
 */
#include "common/logic/config/RegisterPb.h"

#include "common/base/PbCopy.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <battle.pb.h>
#include <item.pb.h>
#include <playerinfo.pb.h>

namespace pb = google::protobuf;

namespace {

// The loader takes a path and returns the file's bytes, or an empty optional when there is no
// file. The fixture and the registration tests below share it.
const PbLoader kShipped = filePbLoader(IC_RESOURCE_ROOT);

class RegisterPb : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests see the same registry and should
    // not change it.
    static void SetUpTestSuite() { ASSERT_TRUE(registerPb(kShipped)); }
};

} // namespace

// The order is part of the check because a family builds just when its imports are already
// registered. The names below are then looked up to show that their types exist, not just that the
// files were listed.
TEST_F(RegisterPb, RegistersTheEighteenFamiliesInOrder) {
    EXPECT_EQ(pbRegistry().files(), std::vector<std::string>(kSchemaFiles.begin(), kSchemaFiles.end()));
    for (const char* name :
         {"heroFramgentResponse", "asynInfo", "loginRequest", "battleCheck", "factionBossResponse",
          "bossBattleResponse", "heartbeat", "db_playerlogicData"}) {
        EXPECT_NE(pbRegistry().find(name), nullptr) << name;
    }
    const pb::Descriptor* hero = pbRegistry().find("HeroMsg");
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->FindFieldByName("postion"), nullptr); // the server's spelling
}

// Encodes with the linked class, decodes by name and checks that unset fields stay unset instead
// of turning into defaults. Fields are looked up in the decoded message's own descriptor, since
// reflection does not accept those of another type.
TEST_F(RegisterPb, DecodingByNameKeepsPresence) {
    asynInfo push;
    push.mutable_playerinfo()->set_name("lead");
    push.mutable_playerinfo()->add_checkpointrecords()->set_id(10101);
    std::unique_ptr<pb::Message> decoded = pbRegistry().decode("asynInfo", push.SerializeAsString());
    ASSERT_TRUE(decoded);
    const pb::Descriptor* type = decoded->GetDescriptor();
    const pb::Reflection* reflection = decoded->GetReflection();
    EXPECT_TRUE(reflection->HasField(*decoded, type->FindFieldByName("playerinfo")));
    EXPECT_FALSE(reflection->HasField(*decoded, type->FindFieldByName("heroinfo")));
    const pb::Message& info = reflection->GetMessage(*decoded, type->FindFieldByName("playerinfo"));
    const pb::Descriptor* infoType = info.GetDescriptor();
    // Repeated fields have no presence in protobuf, so their size is asked for; HasField is for
    // singular fields.
    EXPECT_EQ(info.GetReflection()->FieldSize(info, infoType->FindFieldByName("checkpointRecords")), 1);
    EXPECT_EQ(info.GetReflection()->FieldSize(info, infoType->FindFieldByName("herocollection")), 0);
    EXPECT_FALSE(info.GetReflection()->HasField(info, infoType->FindFieldByName("gold")));
    EXPECT_EQ(info.GetReflection()->GetString(info, infoType->FindFieldByName("name")), "lead");
}

// The opposite direction: a message filled through reflection has to parse in the linked
// battleCheck. The fields left out, the claim's time and the press's time, must still be absent
// there.
TEST_F(RegisterPb, AMessageMadeByNameEncodesForItsTypedClass) {
    std::unique_ptr<pb::Message> claim = pbRegistry().newMessage("battleCheck");
    ASSERT_TRUE(claim);
    const pb::Descriptor* type = claim->GetDescriptor();
    const pb::Reflection* reflection = claim->GetReflection();
    reflection->SetInt64(claim.get(), type->FindFieldByName("randomseed"), 55);
    reflection->SetInt32(claim.get(), type->FindFieldByName("result"), 1);
    // The new element belongs to claim, so press must not be deleted and is valid just as long as
    // claim keeps it.
    pb::Message* press = reflection->AddMessage(claim.get(), type->FindFieldByName("spAtkOpts"));
    press->GetReflection()->SetInt32(press, press->GetDescriptor()->FindFieldByName("pos"), 8);
    battleCheck typed;
    ASSERT_TRUE(typed.ParseFromString(claim->SerializeAsString()));
    EXPECT_EQ(typed.randomseed(), 55);
    EXPECT_EQ(typed.result(), 1);
    ASSERT_EQ(typed.spatkopts_size(), 1);
    EXPECT_EQ(typed.spatkopts(0).pos(), 8);
    EXPECT_FALSE(typed.spatkopts(0).has_time());
    EXPECT_FALSE(typed.has_time());
}

TEST_F(RegisterPb, EveryRegisteredMessageConvertsToARecord) {
    // No class of loginRequest is linked into this program: only the registry knows it.
    ASSERT_EQ(pb::DescriptorPool::generated_pool()->FindMessageTypeByName("loginRequest"), nullptr);
    std::unique_ptr<pb::Message> login = pbRegistry().newMessage("loginRequest");
    ASSERT_NE(login, nullptr);
    login->GetReflection()->SetString(login.get(), login->GetDescriptor()->FindFieldByName("username"), "li");
    login->GetReflection()->SetInt32(login.get(), login->GetDescriptor()->FindFieldByName("version"), 3);
    // The converter takes the message name and its encoded bytes as one list.
    Value record = _pbMessage2Table(Value::list({"loginRequest", login->SerializeAsString()}));
    EXPECT_EQ(record["username"], Value("li"));
    EXPECT_EQ(record["version"], Value(3));
    // A field that was not set reads as nil in the record, not as an empty string.
    EXPECT_TRUE(record["password"].isNil());
}

// Both failures give a null message, so just the log tells an unknown name from bytes that do not
// parse.
TEST_F(RegisterPb, UnknownNamesAndBrokenBytesAreRefusedWithALogLine) {
    test::LogCapture log;
    EXPECT_FALSE(pbRegistry().decode("noSuchMessage", ""));
    EXPECT_TRUE(log.contains("no schema for the message noSuchMessage"));
    EXPECT_FALSE(pbRegistry().decode("msgUseItemResponse", std::string("\x0a\xff", 2)));
    EXPECT_TRUE(log.contains("the message msgUseItemResponse does not decode"));
}

// Uses its own registry, because the shared one may already hold the imported family and would
// hide the dependency.
TEST(PbRegistry, AFamilyNeedsTheFamiliesItImportsRegisteredFirst) {
    PbRegistry registry;
    test::LogCapture log;
    std::optional<std::string> other = kShipped("res/ProtoBuf/other.proto.pb");
    ASSERT_TRUE(other);
    // The refused attempt leaves nothing behind: the same file registers once playerinfo is there,
    // and files() then lists the two in the order in which they succeeded.
    EXPECT_FALSE(registry.registerFile("res/ProtoBuf/other.proto.pb", *other));
    EXPECT_TRUE(log.contains("res/ProtoBuf/other.proto.pb: the schema does not build"));
    ASSERT_TRUE(registry.registerFile("res/ProtoBuf/playerinfo.proto.pb",
                                      *kShipped("res/ProtoBuf/playerinfo.proto.pb")));
    EXPECT_TRUE(registry.registerFile("res/ProtoBuf/other.proto.pb", *other));
    EXPECT_EQ(registry.files(),
              (std::vector<std::string>{"res/ProtoBuf/playerinfo.proto.pb", "res/ProtoBuf/other.proto.pb"}));
    // Bytes that are no descriptor set fail with a different message from a schema whose imports
    // are missing.
    EXPECT_FALSE(registry.registerFile("broken.pb", "not a descriptor set"));
    EXPECT_TRUE(log.contains("broken.pb: not a compiled schema file"));
}

TEST(PbRegistry, AMissingFileIsLoggedAndTheOthersStillRegister) {
    test::LogCapture log;
    // Passes each path on to the shipped loader except one, for which the empty optional stands
    // for a missing file.
    PbLoader withoutShop = [](const std::string& path) -> std::optional<std::string> {
        if (path == "res/ProtoBuf/shop.proto.pb") {
            return std::nullopt;
        }
        return kShipped(path);
    };
    // One missing family makes the whole call return false, so a false result does not mean that
    // nothing was registered.
    EXPECT_FALSE(registerPb(withoutShop));
    EXPECT_TRUE(log.contains("res/ProtoBuf/shop.proto.pb: the schema file is missing"));
    EXPECT_NE(pbRegistry().find("heartbeat"), nullptr);
}
