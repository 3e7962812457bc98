// A program of its own: the order in which the process's statics come to life is the point.
// A linked message converted before the schema registry exists, then a registry message: the
// registry goes first at exit, and nothing built over its pool may outlive it.

#include "common/base/PbCopy.h"
#include "common/logic/config/RegisterPb.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>

#if defined(__SANITIZE_ADDRESS__)
// libprotobuf is not instrumented, so its reads of a freed pool go unseen; freed memory filled
// with garbage makes such a read crash instead.
extern "C" const char* __asan_default_options() {
    return "max_free_fill_size=1048576";
}
#endif

TEST(PbExitOrder, ALinkedMessageConvertedBeforeTheRegistryExistsThenARegistryMessage) {
    google::protobuf::FileDescriptorProto file;
    file.set_name("sample.proto");
    EXPECT_EQ(_pbMessage2Table(
                  Value::list({"google.protobuf.FileDescriptorProto", file.SerializeAsString()}))["name"],
              Value("sample.proto"));

    ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT)));
    std::unique_ptr<google::protobuf::Message> login = pbRegistry().newMessage("loginRequest");
    ASSERT_NE(login, nullptr);
    login->GetReflection()->SetString(login.get(), login->GetDescriptor()->FindFieldByName("username"), "li");
    EXPECT_EQ(_pbMessage2Table(Value::list({"loginRequest", login->SerializeAsString()}))["username"],
              Value("li"));
}
