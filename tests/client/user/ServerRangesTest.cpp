// Numbers and texts from the server at their extremes: the record brings them into range where it
// merges them, so no clock, countdown, sort, reminder or pop-up over it overflows (the sanitizer
// build catches an overflow as it happens).

#include "ReminderFixture.h"
#include "client/pages/recruit/RecruitRules.h"
#include "client/utils/game/GameGlobals.h"
#include "common/base/ServerNumbers.h"
#include "common/json/Utf8.h"

#include <cstdint>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>
#include <iterator>
#include <limits>
#include <string>

namespace {

using test::ReminderTest;

// The end of the range to fill with; for unsigned fields the lowest is 0, and flags become false
// or true.
enum class Extreme { Lowest, Highest };

// Every number of the message (and of the messages in it, a repeated field twice) at the
// extreme of its type; every text not UTF-8. A bag's deleted ids stay empty, so its entries stay.
void fillExtreme(google::protobuf::Message& message, Extreme extreme, int depth = 3) {
    using google::protobuf::FieldDescriptor;
    const google::protobuf::Descriptor* type = message.GetDescriptor();
    const google::protobuf::Reflection* reflection = message.GetReflection();
    const bool low = extreme == Extreme::Lowest;
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        if (field->name() == "delete") {
            continue;
        }
        // Two equal entries give a sort over the field something to compare.
        const int times = field->is_repeated() ? 2 : 1;
        for (int n = 0; n < times; ++n) {
            // Protobuf reflection has separate calls for repeated and single fields and aborts
            // when the wrong kind is used, so each branch below chooses by this flag.
            const bool add = field->is_repeated();
            switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: {
                const std::int32_t v =
                    low ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
                add ? reflection->AddInt32(&message, field, v) : reflection->SetInt32(&message, field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_INT64: {
                const std::int64_t v =
                    low ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
                add ? reflection->AddInt64(&message, field, v) : reflection->SetInt64(&message, field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_UINT32:
            case FieldDescriptor::CPPTYPE_UINT64: {
                const std::uint64_t v = low ? 0 : std::numeric_limits<std::uint64_t>::max();
                if (field->cpp_type() == FieldDescriptor::CPPTYPE_UINT32) {
                    // The cast keeps the low 32 bits, which turns the largest 64-bit value into
                    // 4294967295, the largest 32-bit one; 0 stays 0.
                    const auto v32 = static_cast<std::uint32_t>(v);
                    add ? reflection->AddUInt32(&message, field, v32)
                        : reflection->SetUInt32(&message, field, v32);
                } else {
                    add ? reflection->AddUInt64(&message, field, v)
                        : reflection->SetUInt64(&message, field, v);
                }
                break;
            }
            case FieldDescriptor::CPPTYPE_DOUBLE: {
                // The low end needs lowest(), since min() of a double is its smallest positive
                // normal value, not its most negative one.
                const double v =
                    low ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
                add ? reflection->AddDouble(&message, field, v) : reflection->SetDouble(&message, field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_BOOL:
                add ? reflection->AddBool(&message, field, !low) : reflection->SetBool(&message, field, !low);
                break;
            case FieldDescriptor::CPPTYPE_STRING: {
                // The first byte opens a two-byte sequence, but the second is not a continuation
                // byte, so the text already fails as UTF-8 at its start.
                const std::string v = "\xC7\xE0\xD4\xC6";
                add ? reflection->AddString(&message, field, v) : reflection->SetString(&message, field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE:
                // The depth bounds the recursion, so a message type that contains itself still
                // ends. With the default of 3, messages are filled down to three levels below the
                // top, and message fields deeper than that stay unset.
                if (depth > 0) {
                    fillExtreme(add ? *reflection->AddMessage(&message, field)
                                    : *reflection->MutableMessage(&message, field),
                                extreme, depth - 1);
                }
                break;
            default:
                break;
            }
        }
    }
}

// Both passes push into the same record, so the highest values are merged over what the lowest
// ones left behind.
TEST_F(ReminderTest, NumbersAtTheirExtremesAreBroughtIntoRangeWhereTheRecordTakesThem) {
    setDeviceTime(3, 12, 0);
    for (const Extreme extreme : {Extreme::Lowest, Extreme::Highest}) {
        const bool low = extreme == Extreme::Lowest;
        SCOPED_TRACE(low ? "lowest" : "highest");
        asynInfo message;
        fillExtreme(message, extreme);
        push(message);

        // Times before 0 are raised to 0 and late ones are held at kLatestServerTime; counts and
        // amounts have upper limits of their own.
        const std::int64_t time = low ? 0 : kLatestServerTime;
        EXPECT_EQ(g_User.staminaCD, time);
        EXPECT_EQ(g_User.normalRecruitCD, time);
        EXPECT_EQ(g_User.avoidRobTime, time);
        EXPECT_EQ(g_User.danMakeRecord.refineCD, time);
        EXPECT_EQ(g_User.mineInfo->endDate, time);
        EXPECT_EQ(g_User.stamina, low ? 0 : kMostServerCount);
        EXPECT_EQ(g_User.gemRecruitCount, low ? 0 : kMostServerCount);
        EXPECT_EQ(g_User.gold, low ? 0 : kMostServerAmount);
        EXPECT_EQ(g_User.totalfighting, low ? 0 : kMostServerAmount);
        ASSERT_FALSE(g_User.items.empty());
        // Deleted ids are never filled in, so the stacks of the lowest pass are still there in the
        // highest one. Each pass therefore looks at its own end of the container.
        EXPECT_EQ((low ? g_User.items.begin() : std::prev(g_User.items.end()))->second.count,
                  low ? 0 : kMostServerCount);
        ASSERT_FALSE(g_User.equipmentsArray.empty());
        // The hero id is raised to 0 when negative, but the largest one is kept as it came,
        // without the cap that counts and amounts have.
        EXPECT_EQ(g_User.equipmentsArray.front()->heroID, low ? 0 : std::numeric_limits<std::int64_t>::max());
        EXPECT_TRUE(isValidUtf8(g_User.name.value_or("")));
        EXPECT_TRUE(log.contains("server text: playerinfo.name is not UTF-8"));

        // What is computed from them: the clocks, reminders, pushes and sorts.
        const double now = getClientTime();
        // A cooldown of 0 lies before now, so the recruit is free; the latest server time is still
        // ahead, so it is not.
        EXPECT_EQ(recruitCountdown(g_User.normalRecruitCD, now).free, low);
        EXPECT_GE(recruitHint(*g_User.gemRecruitCount).remaining, 0);
        // Stamina is never negative after the merge, so -1 differs from it and the next call has
        // to work out a delay instead of stopping at an unchanged value.
        g_User.staminaSelf = -1;
        // The results of this call and the ones below are not checked; they run so that an
        // overflow in their arithmetic shows.
        g_User.notificationStaminaFull();
        g_User.notificationFreeStamina();
        g_User.controlShowFighting();
        (void)g_User.remindExpelPixiu();
        (void)g_User.remindBuyGift();
        (void)g_User.remindItemCanUse();
    }
}

// The expected values stop at the nearest limit when the exact result does not fit. 0 - kMin would
// be one above kMax, and -2 - kMax one below kMin, while -1 - kMax would just fit, which is why
// the last case starts from -2.
TEST(TimeDifference, HoldsAtTheLimitsInsteadOfOverflowing) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t later;
        std::int64_t earlier;
        std::int64_t difference;
    } cases[] = {{10, 3, 7},       {3, 10, -7},     {kMin, 1, kMin},
                 {kMax, -1, kMax}, {0, kMin, kMax}, {-2, kMax, kMin}};
    for (const auto& c : cases) {
        EXPECT_EQ(timeDifference(c.later, c.earlier), c.difference) << c.later << " - " << c.earlier;
    }
}

} // namespace
