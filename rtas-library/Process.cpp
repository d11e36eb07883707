/*
 * Holds the controls and the view of a process and carries values between them and the host. Join
 * ties the process to its type and asks the host for the link; Initialize builds the view. The
 * host's requests are taken from the link by ServiceHostRequests, carried out by Serve and
 * answered with a reply. A change that starts in the plug-in is sent to the host while there is a
 * connection, and is applied directly otherwise. Control indexes count from 1.
 */
#include "rtas-library/Process.h"

#include "platform/system/Clock.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/HostCalls.h"
#include "rtas-library/ProcessGroup.h"

#include <functional>

namespace {

constexpr uint64_t kNanosecondsPerTick = 1'000'000'000 / 60;
constexpr uint64_t kServiceTicks = 2;

/// Lets a control write a C string, and hands it on as a length-prefixed one.
template <class Write>
Result WriteText(const CPluginControl* control, StringPtr text, int32_t maxLength, Write write) {
    // Zeroed so that a missing control gives an empty text. The extra byte is for the NUL.
    char buffer[kMaxStringLength + 1] = {};
    if (control)
        write(*control, buffer, std::clamp(maxLength, 0, kMaxStringLength));
    SetLengthPrefixedString(text, buffer, maxLength);
    return kNoError;
}

} // namespace

// An atomic cannot be moved, so each entry is allocated on its own and the vector moves only
// pointers.
struct CProcess::SControl {
    std::unique_ptr<CPluginControl> control;
    // Touches not yet released. The host hears of the first touch and of the release that brings
    // this back to 0.
    std::atomic<int32_t> touches = 0;
};

// Both are defined here because destroying the entries of m_controls needs the complete SControl.
CProcess::CProcess() = default;
CProcess::~CProcess() = default;

void CProcess::Join(CProcessType& type, ProcessID id) {
    m_type = &type;
    m_id = id;
    m_sampleRate = type.GetSampleRate();
    // Without a group there is no host context to link with. The link is null when the host lacks
    // the function.
    if (const CProcessGroup* group = type.GetGroup())
        m_link = AskHost(&SHostLibrary::linkProcess, group->GetHostContext(), {type.GetTypeID(), id});
}

void CProcess::Initialize() {
    // A second call keeps the first view. Without a GUI m_view stays null, which is why the view
    // methods below test it.
    if (m_view || !HostHasFacility(kQueryGUI))
        return;
    std::unique_ptr<IProcessView> view(CreateCustomView());
    if (view)
        view->FinishCreate();
    // Kept only once it is finished: if FinishCreate throws, the local pointer destroys the view
    // and m_view stays null.
    m_view = std::move(view);
}

int32_t CProcess::GetKind() const {
    int32_t kind = 0;
    if (m_type)
        m_type->GetKind(&kind);
    return kind;
}

Result CProcess::SendControlRequest(FourCharCode code, int32_t index, int32_t value) const {
    const int32_t connection = GetHostConnectionID();
    // With no connection there is nobody to tell, which counts as success.
    if (connection == 0)
        return kNoError;
    return SendHostRequest(
        {.connection = connection, .code = code, .owner = connection, .control = index, .value = value});
}

void CProcess::ServiceHostRequests() {
    // Two ticks of 16,666,666 ns make about 33 ms. The clock is read after a request is served, so
    // one slow request can overrun the deadline, but a waiting one is not starved.
    const uint64_t deadline = Quarx::Platform::GetMonotonicTime() + kServiceTicks * kNanosecondsPerTick;
    SControlRequest request;
    // The connection is asked for on every round, so the loop ends if serving a request drops it.
    while (GetHostConnectionID() != 0 && m_link->TakeControlRequest(&request)) {
        // Serve runs before the reply is sent, so a current value it reports goes out ahead of the
        // reply with its result.
        SendControlRequest(SHostRequest::kReply, request.control, Serve(request));
        if (Quarx::Platform::GetMonotonicTime() >= deadline)
            break;
    }
}

Result CProcess::Serve(const SControlRequest& request) {
    int32_t value = request.value;
    if (request.kind == SControlRequest::EKind::kGetValue) {
        GetControlValue(request.control, &value);
        return SendControlRequest(SHostRequest::kCurrentValue, request.control, value);
    }
    if (request.kind == SControlRequest::EKind::kSetText) {
        // Unreadable text returns its error and leaves the control unchanged. Otherwise the
        // converted value is set below like a plain one.
        if (const Result result = TextToControlValue(request.control, &value, request.text.data()))
            return result;
    }
    return SetControlValue(request.control, value);
}

Result CProcess::SetSampleRate(int32_t rate) {
    m_sampleRate = rate;
    return kNoError;
}

Result CProcess::Op135(uint32_t mask, uint32_t* answer) {
    // One matching bit of the mask is enough.
    return Answer(answer, m_link && (m_link->GetFlags() & mask) != 0 ? GetFlaggedValue() : 0);
}

void CProcess::ReserveControls(int32_t count) {
    // A negative count would become a huge unsigned size.
    m_controls.reserve(std::max(count, 0));
}

void CProcess::AddControl(std::unique_ptr<CPluginControl> control) {
    // Refused here so that a null from GetControl means a bad index.
    DAEThrowIfNull(control.get());
    m_controls.push_back(std::make_unique<SControl>(std::move(control)));
}

CPluginControl* CProcess::GetControl(int32_t index) const {
    return index >= 1 && index <= GetControlCount() ? m_controls[index - 1]->control.get() : nullptr;
}

// Calls a member function or a lambda on the control and converts what it returns to the answer's
// type. A bad index is no error: the answer is then the fallback.
template <class Value, class Query>
Result CProcess::AskControl(int32_t index, Value* answer, Query query, Value otherwise) const {
    const CPluginControl* control = GetControl(index);
    return Answer(answer, control ? static_cast<Value>(std::invoke(query, *control)) : otherwise);
}

Result CProcess::GetControlValue(int32_t index, int32_t* value) {
    return AskControl(index, value, &CPluginControl::GetValue);
}

Result CProcess::SetControlValue(int32_t index, int32_t value) {
    CPluginControl* control = GetControl(index);
    if (!control)
        return kNoError;
    // The value is stored before anyone is told, and the host gets what the control then holds.
    control->SetValue(value);
    if (IControlView* view = FindControlView(index))
        view->NotifyEditors();
    SendControlRequest(SHostRequest::kCurrentValue, index, control->GetValue());
    CountChange();
    return kNoError;
}

Result CProcess::SetControlValueFromPlugIn(int32_t index, int32_t value) {
    if (!GetControl(index))
        return kNoError;
    // With a connection the control is not changed here: the value goes out between a touch and a
    // release, and the control keeps its old one until SetControlValue is called for it.
    if (GetHostConnectionID() == 0)
        return SetControlValue(index, value);
    TouchControl(index);
    const Result result = SendControlRequest(SHostRequest::kSetValue, index, value);
    // Released whatever the request answered, so that the touch count stays balanced.
    ReleaseControl(index);
    return result;
}

int32_t CProcess::GetAdjustedValue(int32_t index, int32_t step) {
    int32_t value = 0;
    GetControlValue(index, &value);
    // The sum is made in 64 bits because 2147483000 + 1000 would overflow 32; the clamp then gives
    // kMaxHostValue.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + step, kMinHostValue, kMaxHostValue));
}

Result CProcess::AdjustControlValue(int32_t index, int32_t step) {
    return SetControlValue(index, GetAdjustedValue(index, step));
}

Result CProcess::AdjustControlValueFromPlugIn(int32_t index, int32_t step) {
    return SetControlValueFromPlugIn(index, GetAdjustedValue(index, step));
}

Result CProcess::TouchControl(int32_t index) {
    // Touches nest, so one that finds the count above 0 only raises it.
    if (!GetControl(index) || m_controls[index - 1]->touches++ != 0)
        return kNoError;
    return SendControlRequest(SHostRequest::kTouch, index, 0);
}

Result CProcess::ReleaseControl(int32_t index) {
    if (!GetControl(index))
        return kNoError;
    std::atomic<int32_t>& touches = m_controls[index - 1]->touches;
    int32_t before = touches;
    // A release without a touch must not take the count below 0, or the next touch would go
    // unsent. A failed exchange reloads the count and tries again. After two touches the first
    // release sees 2 and stays silent; the second sees 1 and tells the host.
    while (before > 0 && !touches.compare_exchange_weak(before, before - 1)) {
    }
    return before == 1 ? SendControlRequest(SHostRequest::kRelease, index, 0) : kNoError;
}

Result CProcess::GetNumControlSteps(int32_t index, int32_t* count) {
    return AskControl(index, count, &CPluginControl::GetStepCount);
}

Result CProcess::GetControlDefaultValue(int32_t index, int32_t* value) {
    const CPluginControl* control = GetControl(index);
    return control ? Answer(value, control->GetDefaultHostValue()) : GetControlValue(index, value);
}

Result CProcess::GetControlName(int32_t index, StringPtr name, int32_t maxLength, FourCharCode code) {
    return WriteText(GetControl(index), name, maxLength, [code](const auto& control, char* buffer, int32_t length) {
        control.GetNameFitting(buffer, length, code);
    });
}

Result CProcess::ControlValueToText(int32_t index, int32_t value, StringPtr text, int32_t maxLength) {
    return WriteText(GetControl(index), text, maxLength, [value](const auto& control, char* buffer, int32_t length) {
        control.GetValueString(buffer, length, value);
    });
}

Result CProcess::TextToControlValue(int32_t index, int32_t* value, ConstStringPtr text) {
    // The control wants a C string, and a view promises no NUL at its end.
    const std::string typed(ViewLengthPrefixedString(text));
    // The throw comes before the answer is stored, so a text that stands for no value leaves the
    // caller's variable as it was.
    try {
        return AskControl(index, value, [&](const auto& control) { return control.TextToHostValue(typed.c_str()); });
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
}

Result CProcess::IsControlChar(int32_t index, char character, bool* allowed) {
    return AskControl(index, allowed, [character](const auto& control) { return control.AcceptsKey(character); });
}

Result CProcess::IsControlContinuous(int32_t index, int32_t* answer) {
    // An index without a control counts as continuous.
    return AskControl(index, answer, &CPluginControl::IsContinuous, 1);
}

Result CProcess::GetControlByteProperty(int32_t index, int16_t* answer) {
    return AskControl(index, answer, &CPluginControl::GetByteProperty);
}

Result CProcess::GetControlExtraPropertyA(int32_t index, int32_t* answer) {
    return AskControl(index, answer, &CPluginControl::GetExtraPropertyA);
}

Result CProcess::GetControlExtraPropertyB(int32_t index, int32_t* answer) {
    return AskControl(index, answer, &CPluginControl::GetExtraPropertyB);
}

Result CProcess::GetControlHostNumber(int32_t index, int32_t* number) {
    return Answer(number, GetControl(index) ? index : 0);
}

const int16_t* CProcess::GetPageTable(FourCharCode code) {
    return m_type ? m_type->GetPageTable(code) : nullptr;
}

IControlView* CProcess::FindControlView(int32_t index) const {
    if (!m_view)
        return nullptr;
    const CPluginControl* control = GetControl(index);
    // An index without a control can still have a view, so the view is asked for the ID instead.
    return m_view->FindControlView(control ? control->GetControlID() : m_view->GetControlViewID(index));
}

Result CProcess::GetViewRect(Rect* rect) {
    // Without a view the rectangle is left untouched, yet the call succeeds.
    return m_view && rect ? Answer(rect, m_view->GetFrame()) : kNoError;
}

Result CProcess::SetViewWindow(CGrafPort* port) {
    if (!m_view)
        return kNoError;
    m_view->SetPort(port);
    // A null port detaches the control views, which then get no process and index 0.
    for (int32_t index = 1; index <= GetControlCount(); ++index) {
        if (IControlView* view = FindControlView(index))
            view->SetProcess(port ? this : nullptr, port ? index : 0, true);
    }
    return kNoError;
}

Result CProcess::SetViewPosition(Point position) {
    if (m_view)
        m_view->MoveTo(position.h, position.v);
    return kNoError;
}

Result CProcess::DrawView(const Rect* rect) {
    if (m_view)
        m_view->Draw(rect);
    return kNoError;
}

Result CProcess::ViewMouseDown(const EventRecord* event) {
    return m_view ? m_view->MouseDown(*event) : kNoError;
}

Result CProcess::HandleKeyDown(const EventRecord* event, bool* handled) {
    *handled = false;
    // The answer is already false, so without a view the key counts as not handled.
    if (m_view)
        m_view->KeyDown(*event, handled);
    return kNoError;
}

Result CProcess::ActivateView() {
    if (m_view)
        m_view->Activate();
    return kNoError;
}

Result CProcess::DeactivateView() {
    if (m_view)
        m_view->Deactivate();
    return kNoError;
}

Result CProcess::GetControlAtPoint(Point point, int32_t* index) {
    // 0 stands for no control, as indexes start at 1.
    return Answer(index, m_view ? m_view->GetControlIndexAt(point) : 0);
}

Result CProcess::GetControlViewState(int32_t index, int16_t* highlighted, int16_t* color) {
    const IControlView* view = FindControlView(index);
    int16_t value = 0;
    std::string text;
    *color = 0;
    // Only the color is passed on; the value and the text are dropped. Without a view both answers
    // are 0.
    if (view)
        view->GetHighlightInfo(color, &value, &text);
    return Answer(highlighted, view && view->IsHighlighted());
}

Result CProcess::SetControlViewState(int32_t index, int16_t highlighted, int16_t color) {
    if (IControlView* view = FindControlView(index)) {
        // The color is in place before the highlight is switched.
        view->SetHighlightInfo(color, 0, "");
        view->SetHighlighted(highlighted != 0);
    }
    return kNoError;
}

// No chunk is offered here. The ID is still filled in, so the caller's variable holds blanks along
// with the error.
Result CProcess::GetChunkIDByIndex(int32_t, FourCharCode* id) {
    *id = MakeCode("    ");
    return kErrorChunkNotHandled;
}

// Refused for any ID, with a size of 0.
Result CProcess::GetChunkSize(FourCharCode, int32_t* size) {
    *size = 0;
    return kErrorChunkNotHandled;
}
