// Received player pushes: frames cut from one buffer, each body decoded under its name and
// handed to its handler, as the connection and the packet dispatcher do, the handler a typed
// one like the client's; for comparison the same with an untyped handler (which gets the
// registry's dynamic message), the bodies decoded by name through a message factory of their
// own, converted to the dynamic Value, and decoded by the generated class. Goal: 1,000,000
// typical pushes a second on one core.

#include "MessagePushes.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/TypedHandler.h"
#include "common/base/PbCopy.h"
#include "common/logic/config/RegisterPb.h"
#include "platform/host/net/FrameCodec.h"
#include "support/allocations/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/dynamic_message.h>
#include <string>
#include <vector>

namespace pb = google::protobuf;

namespace {

constexpr const char* kPushName = "asynInfo";

struct Sample {
    std::string body;
    std::string stream; // `frames` frames of the body, as one read from the socket
    int frames = 0;
};

Sample sampleOf(const asynInfo& push, int frames) {
    Sample sample{push.SerializeAsString(), {}, frames};
    for (int i = 0; i < frames; ++i) {
        sample.stream += *host::encodeFrame(kPushName, 0, sample.body);
    }
    return sample;
}

const Sample& typical() {
    static const Sample sample = sampleOf(typicalPush(), 1'000);
    return sample;
}

const Sample& login() {
    static const Sample sample = sampleOf(loginPush(), 16);
    return sample;
}

bool schemasRegistered(benchmark::State& state) {
    static const bool registered = registerPb(filePbLoader(IC_RESOURCE_ROOT));
    if (!registered) {
        state.SkipWithError("the compiled schemas do not load");
    }
    return registered;
}

void countMessages(benchmark::State& state, const Sample& sample, std::size_t allocationsBefore) {
    const auto messages = static_cast<std::int64_t>(state.iterations()) * sample.frames;
    state.SetItemsProcessed(messages);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(sample.stream.size()));
    state.counters["allocs/msg"] =
        static_cast<double>(test::allocationCount() - allocationsBefore) / static_cast<double>(messages);
    state.counters["body bytes"] = static_cast<double>(sample.body.size());
}

// The connection's part and the dispatcher's: frames cut from the buffer, each decoded under
// its name and handed to the push's handler, a typed one or one taking the dynamic message.
void dispatchFrames(benchmark::State& state, const Sample& sample, bool typedHandler) {
    if (!schemasRegistered(state)) {
        return;
    }
    int handled = 0;
    if (typedHandler) {
        addTypedHandler<asynInfo>(kPushName, [&handled](const asynInfo& message) {
            benchmark::DoNotOptimize(&message);
            ++handled;
        });
    } else {
        handlerT.add(kPushName, [&handled](const pb::Message& message) {
            benchmark::DoNotOptimize(&message);
            ++handled;
        });
    }
    const std::size_t allocations = test::allocationCount();
    for (auto _ : state) {
        host::FrameDecoder decoder;
        decoder.feed(sample.stream);
        while (std::optional<host::Frame> frame = decoder.next()) {
            spt_OnPacketHandler(frame->name, frame->body);
        }
    }
    countMessages(state, sample, allocations);
    handlerT.remove(kPushName);
    if (handled != static_cast<int>(state.iterations()) * sample.frames) {
        state.SkipWithError("a push was not handled");
    }
}

// Only the decoding: a new message of the name from the schema pool through a factory, the
// body parsed into it.
void decodeByReflection(benchmark::State& state, const Sample& sample) {
    if (!schemasRegistered(state)) {
        return;
    }
    const pb::DescriptorPool& pool = pbRegistry().pool();
    pb::DynamicMessageFactory factory(&pool);
    const std::string name = kPushName;
    const std::size_t allocations = test::allocationCount();
    for (auto _ : state) {
        for (int i = 0; i < sample.frames; ++i) {
            const pb::Descriptor* type = pool.FindMessageTypeByName(name);
            std::unique_ptr<pb::Message> message(factory.GetPrototype(type)->New());
            if (!message->ParseFromArray(sample.body.data(), static_cast<int>(sample.body.size()))) {
                state.SkipWithError("the push does not decode");
                return;
            }
            benchmark::DoNotOptimize(message.get());
        }
    }
    countMessages(state, sample, allocations);
}

// Decoded by name and converted to the dynamic Value record, as script-side code reads it.
void convertToTable(benchmark::State& state, const Sample& sample) {
    if (!schemasRegistered(state)) {
        return;
    }
    const Value pair = Value::list({kPushName, sample.body});
    const std::size_t allocations = test::allocationCount();
    for (auto _ : state) {
        for (int i = 0; i < sample.frames; ++i) {
            benchmark::DoNotOptimize(_pbMessage2Table(pair));
        }
    }
    countMessages(state, sample, allocations);
}

// The generated class, one object reused: what a typed decoder of the same bytes costs.
void decodeGenerated(benchmark::State& state, const Sample& sample) {
    asynInfo message;
    const std::size_t allocations = test::allocationCount();
    for (auto _ : state) {
        for (int i = 0; i < sample.frames; ++i) {
            if (!message.ParseFromArray(sample.body.data(), static_cast<int>(sample.body.size()))) {
                state.SkipWithError("the push does not decode");
                return;
            }
            benchmark::DoNotOptimize(&message);
        }
    }
    countMessages(state, sample, allocations);
}

void BM_DispatchTypicalPush(benchmark::State& state) {
    dispatchFrames(state, typical(), true);
}
BENCHMARK(BM_DispatchTypicalPush)->Unit(benchmark::kMicrosecond);

void BM_DispatchLoginPush(benchmark::State& state) {
    dispatchFrames(state, login(), true);
}
BENCHMARK(BM_DispatchLoginPush)->Unit(benchmark::kMicrosecond);

void BM_DynamicDispatchTypicalPush(benchmark::State& state) {
    dispatchFrames(state, typical(), false);
}
BENCHMARK(BM_DynamicDispatchTypicalPush)->Unit(benchmark::kMicrosecond);

void BM_DynamicDispatchLoginPush(benchmark::State& state) {
    dispatchFrames(state, login(), false);
}
BENCHMARK(BM_DynamicDispatchLoginPush)->Unit(benchmark::kMicrosecond);

void BM_ReflectionDecodeTypicalPush(benchmark::State& state) {
    decodeByReflection(state, typical());
}
BENCHMARK(BM_ReflectionDecodeTypicalPush)->Unit(benchmark::kMicrosecond);

void BM_ReflectionDecodeLoginPush(benchmark::State& state) {
    decodeByReflection(state, login());
}
BENCHMARK(BM_ReflectionDecodeLoginPush)->Unit(benchmark::kMicrosecond);

void BM_ToTableTypicalPush(benchmark::State& state) {
    convertToTable(state, typical());
}
BENCHMARK(BM_ToTableTypicalPush)->Unit(benchmark::kMicrosecond);

void BM_ToTableLoginPush(benchmark::State& state) {
    convertToTable(state, login());
}
BENCHMARK(BM_ToTableLoginPush)->Unit(benchmark::kMicrosecond);

void BM_GeneratedDecodeTypicalPush(benchmark::State& state) {
    decodeGenerated(state, typical());
}
BENCHMARK(BM_GeneratedDecodeTypicalPush)->Unit(benchmark::kMicrosecond);

void BM_GeneratedDecodeLoginPush(benchmark::State& state) {
    decodeGenerated(state, login());
}
BENCHMARK(BM_GeneratedDecodeLoginPush)->Unit(benchmark::kMicrosecond);

} // namespace
