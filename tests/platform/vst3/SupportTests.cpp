/*
 * Checks the host-side VST3 helpers on their own, with no plug-in or editor involved: a stream
 * over memory, event and parameter lists of fixed room, the factory for messages, and the UTF-8
 * and UTF-16 conversions. The tests share no state, as each builds the objects it needs. Most of
 * the expectations sit at a limit, such as one item too many, an odd seek or a buffer that is too
 * short.
 */
#include "platform/vst3/EventList.h"
#include "platform/vst3/HostApplication.h"
#include "platform/vst3/MemoryStream.h"
#include "platform/vst3/ParameterChanges.h"
#include "platform/vst3/StringConvert.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(VST3Support, AMemoryStreamReadsBorrowedBytesAndCopiesThemBeforeWriting) {
    const char borrowed[] = {1, 2, 3, 4};
    TPtr<MemoryStream> stream(new MemoryStream(borrowed, sizeof(borrowed)));
    char read[8] = {};
    int32 count = 0;
    EXPECT_EQ(stream->read(read, 8, &count), kResultOk);
    EXPECT_EQ(count, 4);
    // Reading makes no copy: the stream still points at the caller's array, which must therefore
    // outlive it until the first write.
    EXPECT_EQ(stream->getData(), borrowed);

    int64 position = -1;
    // Two back from the end of four bytes is position 2, so the write replaces the third byte and
    // the size stays 4.
    EXPECT_EQ(stream->seek(-2, IBStream::kIBSeekEnd, &position), kResultOk);
    EXPECT_EQ(position, 2);
    char nine = 9;
    EXPECT_EQ(stream->write(&nine, 1, &count), kResultOk);
    EXPECT_NE(stream->getData(), borrowed);
    EXPECT_EQ(stream->getData()[2], 9);
    EXPECT_EQ(borrowed[2], 3);
    EXPECT_EQ(stream->getSize(), 4);
    EXPECT_EQ(stream->seek(-1, IBStream::kIBSeekSet, nullptr), kInvalidArgument);
    EXPECT_EQ(stream->seek(0, 7, nullptr), kInvalidArgument);
}

TEST(VST3Support, EventListsAndParameterChangesKeepToTheirRoom) {
    TPtr<EventList> events(new EventList(2));
    Event event{};
    EXPECT_EQ(events->addEvent(event), kResultOk);
    EXPECT_EQ(events->addEvent(event), kResultOk);
    EXPECT_EQ(events->addEvent(event), kResultFalse);
    EXPECT_EQ(events->getEvent(2, event), kInvalidArgument);

    TPtr<ParameterChanges> changes(new ParameterChanges(1));
    int32 index = -1;
    IParamValueQueue* queue = changes->addParameterData(7, index);
    ASSERT_TRUE(queue);
    // A known ID returns its existing queue and takes no room, whereas ID 8 would need a second
    // queue and gets none.
    EXPECT_EQ(changes->addParameterData(7, index), queue);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(changes->addParameterData(8, index));
    queue->addPoint(10, 0.5, index);
    queue->addPoint(0, 0.25, index);
    queue->addPoint(10, 0.75, index);
    // Points are kept in order of offset and a repeated offset replaces its value, which leaves
    // (0, 0.25) and (10, 0.75).
    ASSERT_EQ(queue->getPointCount(), 2);
    int32 offset = 0;
    ParamValue value = 0;
    queue->getPoint(1, offset, value);
    EXPECT_EQ(offset, 10);
    EXPECT_EQ(value, 0.75);
    changes->clearQueue();
    EXPECT_EQ(changes->getParameterCount(), 0);
}

TEST(VST3Support, TheHostMakesMessagesWithAttributes) {
    HostApplication host;
    IMessage* message = nullptr;
    TUID messageId;
    std::memcpy(messageId, IMessage::iid.data, sizeof(messageId));
    ASSERT_EQ(host.createInstance(messageId, messageId, reinterpret_cast<void**>(&message)), kResultOk);
    message->setMessageID("hello");
    EXPECT_STREQ(message->getMessageID(), "hello");
    IAttributeList* attributes = message->getAttributes();
    attributes->setInt("count", 3);
    attributes->setString("name", u"Gain");
    int64 count = 0;
    double number = 0;
    EXPECT_EQ(attributes->getInt("count", count), kResultOk);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(attributes->getFloat("count", number), kResultFalse);
    TChar cut[3] = {};
    // The size counts bytes, not characters: six bytes hold two letters and the terminator.
    EXPECT_EQ(attributes->getString("name", cut, sizeof(cut)), kResultOk);
    EXPECT_EQ(std::u16string(cut), u"Ga");
    EXPECT_EQ(message->release(), 0u);

    TUID unknown = {};
    // Starts out non-null, so that the last check can tell that a failed call clears it.
    void* object = &host;
    EXPECT_NE(host.createInstance(unknown, messageId, &object), kResultOk);
    EXPECT_FALSE(object);
}

TEST(VST3Support, TextsConvertBetweenUTF8AndUTF16) {
    const struct {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {{"Gain", u"Gain"}, {"Ï dB", u"Ï dB"}, {"\xF0\x9F\x8E\xB5", u"\U0001F3B5"}};
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(ToUTF16(utf8), utf16) << utf8;
        EXPECT_EQ(ToUTF8(utf16.c_str()), utf8);
    }
    EXPECT_EQ(ToUTF16("a\xFF"), u"a\uFFFD");
    char16 room[3];
    // The letter, the surrogate pair and the terminator need four units, so with three the copy
    // stops after the letter and reports failure.
    EXPECT_FALSE(CopyToUTF16("a\xF0\x9F\x8E\xB5", room, 3)) << "a pair is not cut in two";
    EXPECT_EQ(std::u16string(room), u"a");
}
