/*
 * Exports the toolkit's editors under the unmangled name that `kEditorsExport` spells.
 */
#include "host-app/editor/ToolkitEditors.h"
#include "host-app/program/SessionModule.h"

extern "C" [[gnu::visibility("default")]] Quarx::HostApp::IEditors* OrbalynHostEditors() {
    return Quarx::HostApp::CToolkitEditors::Get();
}
