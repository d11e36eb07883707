/*
 * Copies a small serializable object onto the system clipboard and checks what comes back, both as
 * an object and as raw bytes. CObjectClipboard works on top of the shared System::CClipboard, so a
 * test can copy through one and inspect or damage the data through the other. The stored type name
 * has the form _Drovik_-[name]-key, which the tests spell out where they go past the object layer.
 * The fixture sets the clipboard's contents aside before it clears them.
 */
#include "foundation/serialization/DataStream.h"
#include "gui/clipboard/Clipboard.h"
#include "gui/clipboard/ObjectClipboard.h"
#include "tests/support/gui/KeptClipboard.h"
#include "tests/support/gui/User.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

namespace Quarx::Serialization {
namespace {

struct ISetting : virtual ITypeSerializable {
    int32_t level = 0;
};

struct CSetting : ISetting {
    const char* GetTypeId() const override { return "{class}"; }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("level", level); }
    bool DeSerializeFrom(const IReadDataStream& stream) override { return stream.ReadInt("level", level); }
};

} // namespace
} // namespace Quarx::Serialization

// The two registrations and the factory let PasteNewObject<ISetting> build a CSetting from the
// class id in the stored data. The id here must equal what GetTypeId returns.
QUARX_TYPE_INFO(Quarx::Serialization::ISetting, "ISetting", "{interface}");
QUARX_TYPE_INFO(Quarx::Serialization::CSetting, "CSetting", "{class}");
template struct Quarx::Runtime::TStaticFactory<Quarx::Serialization::CSetting, Quarx::Serialization::ISetting>;

namespace Quarx::Serialization {
namespace {

class Clipboard : public testing::Test {
protected:
    Clipboard() {
        objects.Clear();
        original.level = 42;
    }

    // Declared first, so it takes the contents before the constructor's body clears them and is
    // destroyed after the other members.
    Testing::CKeptClipboard kept;
    System::IClipboard& bytes = System::CClipboard::GetInstance();
    CObjectClipboard objects{bytes};
    CSetting original;
    CSetting pasted;
};

TEST_F(Clipboard, ATypedObjectComesBackUnderEitherKeyWithANameStoredBesideIt) {
    // A null key must file the object under its interface's id, since the lookups below ask for
    // {interface} in both passes.
    for (const char* key : {"{interface}", static_cast<const char*>(nullptr)}) {
        objects.Clear();
        ASSERT_TRUE(objects.CopyTypedObject(original, key, "Slot"));
        // Same name, other key: this entry must neither replace the object nor be taken for it
        // when PasteNewObject searches.
        ASSERT_TRUE(bytes.SetData("Warm", 5, "_Drovik_-[Slot]-Name"));
        EXPECT_TRUE(objects.HasTypedObject("{interface}", nullptr));
        EXPECT_FALSE(objects.HasTypedObject("{interface}", "Other"));
        EXPECT_TRUE(objects.PasteObject(pasted, "{interface}", "Slot"));
        // Resets the level to 0, so the second pass can't succeed on the value left by the first.
        EXPECT_EQ(std::exchange(pasted.level, 0), 42);
        const auto made = objects.PasteNewObject<ISetting>(nullptr);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->level, 42);
    }
}

TEST_F(Clipboard, ATestFindsItAsTheOneBeforeFoundIt) {
    ASSERT_TRUE(bytes.SetData("before", 6, "text/plain"));
    {
        // Its end of scope must drop the object copied inside and bring back the text/plain data
        // set outside.
        const Testing::CKeptClipboard test;
        bytes.Clear();
        ASSERT_TRUE(objects.CopyObject(original, "Key", nullptr));
    }
    EXPECT_FALSE(objects.HasData(nullptr, nullptr));
    const std::unique_ptr<Core::IConstBuffer> buffer(bytes.GetData("text/plain"));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(std::string(static_cast<const char*>(buffer->GetData()), buffer->GetSize()), "before");
}

TEST_F(Clipboard, TheStoredFormIsOneTerminatedDocumentUnderOurName) {
    bytes.SetData("x", 1, "text/plain");
    EXPECT_FALSE(objects.HasData(nullptr, nullptr));
    ASSERT_TRUE(objects.CopyObject(original, "Key", nullptr));
    // An empty name finds what was stored with a null one, and two nulls match any object. Copying
    // adds to the clipboard, so the plain text stays.
    EXPECT_TRUE(objects.HasData("Key", "") && objects.HasData(nullptr, nullptr) && bytes.HasType("text/plain"));
    EXPECT_FALSE(objects.HasData("Other", nullptr) || bytes.HasType(nullptr));

    const std::unique_ptr<Core::IConstBuffer> buffer(bytes.GetData("_Drovik_-[]-Key"));
    ASSERT_TRUE(buffer);
    // The length counts the closing zero byte, hence the character appended to the expected text.
    EXPECT_EQ(
        std::string(static_cast<const char*>(buffer->GetData()), buffer->GetSize()),
        std::string(R"(<?xml version="1.0" encoding="UTF-8"?><ClipboardData><Data level="42"/></ClipboardData>)") +
            '\0');
}

TEST_F(Clipboard, DamagedDataPastesNothing) {
    // In turn: nothing, bytes that aren't UTF-8, a document cut short, one without its Data
    // element and one whose level isn't a number.
    for (const std::string_view text :
         {"", "\xFF\xFE", R"(<A DataType="{class}"><Data level="1")", R"(<A DataType="{class}"/>)",
          R"(<A DataType="{class}"><Data level="high"/></A>)"}) {
        ASSERT_TRUE(bytes.SetData(text.data(), text.size(), "_Drovik_-[]-{interface}"));
        EXPECT_FALSE(objects.PasteObject(pasted, "{interface}", nullptr)) << text;
        EXPECT_FALSE(objects.PasteNewObject<ISetting>(nullptr)) << text;
    }
}

TEST_F(Clipboard, AnObjectTravelsToAnotherProcessAndBack) {
    ASSERT_TRUE(objects.CopyObject(original, "Key", "Out"));
    const int changesBefore = bytes.GetChangeCount();
    const char* arguments[] = {CLIPBOARD_PEER_PATH, "_Drovik_-[Out]-Key", "_Drovik_-[Back]-Key", nullptr};
    pid_t peer = 0;
    ASSERT_EQ(posix_spawn(&peer, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ), 0);

    Testing::User::RunUntil([&] { return objects.HasData("Key", "Back"); });
    EXPECT_TRUE(objects.PasteObject(pasted, "Key", "Back"));
    EXPECT_EQ(pasted.level, 42);
    // The peer's data replaced the whole contents, so the object sent out is gone.
    EXPECT_FALSE(objects.HasData("Key", "Out"));
    EXPECT_GT(bytes.GetChangeCount(), changesBefore);

    ASSERT_TRUE(bytes.SetData("x", 1, "text/plain"));
    EXPECT_TRUE(objects.HasData("Key", "Back"));
    int status = -1;
    // With WNOHANG, waitpid gives 0 while the peer still runs. Starting status at -1 keeps a
    // failed wait from passing as a clean exit.
    Testing::User::RunUntil([&] { return waitpid(peer, &status, WNOHANG) != 0; });
    EXPECT_EQ(status, 0);
}

} // namespace
} // namespace Quarx::Serialization
