#include "datamodel/controls/ParamControl.h"
#include "datamodel/wrappers/CaptureValueSubStructWrapper.h"
#include "tests/datamodel/Fixtures.h"

namespace Quarx::Testing {
namespace {

template <class T>
struct TOwner {
    T Get() const { return value; }
    void Set(T newValue) { value = newValue; }
    T value{};
};

template <class T>
double WriteAndRead(double value) {
    TOwner<T> owner;
    CParamWrapper wrapper(&owner, &TOwner<T>::Get, &TOwner<T>::Set);
    wrapper.SetValue(value);
    return wrapper.GetValue();
}

TEST(ValueWrapper, ConvertsToTheOwnersType) {
    EXPECT_EQ(WriteAndRead<bool>(0.4), 1);
    EXPECT_EQ(WriteAndRead<bool>(kNaN), 0);
    EXPECT_EQ(WriteAndRead<float>(0.1), 0.1f);
    EXPECT_EQ(WriteAndRead<EParamType>(2.9), 2);
    EXPECT_EQ(WriteAndRead<int>(-2.9), -2);
    EXPECT_EQ(WriteAndRead<int>(kNaN), 0);
    EXPECT_EQ(WriteAndRead<int>(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(WriteAndRead<int>(-1e20), std::numeric_limits<int>::min());
}

TEST(ValueWrapper, FiresForAnOwnerWithoutEvents) {
    CObjectInfo owner;
    CStringWrapper wrapper(&owner, &CObjectInfo::GetName, &CObjectInfo::SetName);
    CEventTrace trace(wrapper);
    wrapper.Capture();
    wrapper.Capture();
    wrapper.SetValue("name");
    wrapper.SetValue("name");
    wrapper.Release();
    EXPECT_EQ(trace.Take(), "[vv]");
    EXPECT_STREQ(wrapper.GetValue(), "name");
}

TEST(ValueWrapper, RepeatsTheOwnersEventsUntilItIsDisconnected) {
    using Controls::CParamControl;
    CCaptureParam param(Range(0, 10));
    auto control = std::make_unique<CParamControl>(&param);
    CParamWrapper wrapper(control.get(), &CParamControl::GetPosition, &CParamControl::SetPosition,
                          &CParamControl::Capture, &CParamControl::Release, &control->GetPositionChangedEvent(),
                          &control->GetCaptureEvent(), &control->GetReleaseEvent());
    wrapper.GetInfo().SetDefault(0.25);
    CEventTrace trace(wrapper);
    wrapper.Capture();
    wrapper.SetValue(0.5);
    wrapper.SetValue(0.5);
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_EQ(param.GetValue(), 5);

    wrapper.Disconnect();
    control.reset();
    EXPECT_EQ(trace.Take(), "[v");
    EXPECT_FALSE(wrapper.IsCaptured());
    wrapper.Capture();
    wrapper.SetValue(1);
    EXPECT_EQ(trace.Take(), "[v");
    EXPECT_EQ(wrapper.GetValue(), 0.25);
}

struct Size {
    int GetWidth() const { return width; }
    void SetWidth(int value) { width = value; }
    int width = 0;
    int height = 0;
};

TEST(SubStructWrapper, ChangesOneComponentOfTheCurrentStructure) {
    using Owner = TOwner<Size>;
    Owner owner;
    TCaptureValueSubStructWrapper<Size> width(&owner, &Owner::Get, &Owner::Set, &Size::GetWidth, &Size::SetWidth);
    TCaptureValueSubStructWrapper<Size> unbound(&owner, &Owner::Get, nullptr, nullptr, &Size::SetWidth);
    const TConstCaptureValueSubStructWrapper<Size> reader(&owner, &Owner::Get, &Size::GetWidth);
    owner.value.height = 7;
    width.SetValue(250.99);
    unbound.SetValue(1);
    EXPECT_EQ(reader.GetValue(), 250);
    EXPECT_EQ(unbound.GetValue(), 0);
    EXPECT_EQ(owner.value.height, 7);
    width.SetValue(kNaN);
    EXPECT_EQ(width.GetValue(), 0);
}

} // namespace
} // namespace Quarx::Testing
