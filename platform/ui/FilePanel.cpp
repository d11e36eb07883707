/*
 * Runs a GTK file chooser modally and turns its answer into a path. RunModal asks the responder
 * first and the panel only if that gives nothing; an empty path means Cancel on both ways. Open
 * and folder panels answer at once, while a save panel completes the name and loops until the user
 * accepts a path or cancels. Filter and bundle watch borrow the caller's content by pointer while
 * the panel runs.
 */
#include "platform/ui/FilePanel.h"

#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Values.h"
#include "platform/ui/gtk/ModalDialog.h"

#include <gtk/gtk.h>

namespace Quarx::Platform::FilePanel {
namespace {

using Types = std::vector<std::string>;

struct Look {
    GtkFileChooserAction action;
    const char* verb;
};

/// By EFilePanelKind.
constexpr Look kLooks[] = {{GTK_FILE_CHOOSER_ACTION_OPEN, "Open"},
                           {GTK_FILE_CHOOSER_ACTION_SAVE, "Save"},
                           {GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "Choose"}};

// Never destroyed, so it stays usable while other statics are torn down at exit.
Responder& GetResponder() {
    static auto* const responder = new Responder;
    return *responder;
}

// Compares only the ending, so names and whole paths both work: for "a.TXT" and type "txt" the
// last four characters match ".txt". The length check keeps the pointer from starting before the
// name. Case is ignored for ASCII letters only.
bool IsAllowed(const std::string& name, const Types& types) {
    return types.empty() || std::ranges::any_of(types, [&name](const std::string& type) {
               const std::string ending = '.' + type;
               return name.size() >= ending.size() &&
                      g_ascii_strcasecmp(name.c_str() + name.size() - ending.size(), ending.c_str()) == 0;
           });
}

/// The types must outlive the filter. GTK's own patterns would tell upper from lower case.
GtkFileFilter* CreateFilter(const Types& types) {
    // Captures nothing, as GTK takes a plain function pointer; the types travel as its user data.
    const auto accepts = [](const GtkFileFilterInfo* file, gpointer allowed) -> gboolean {
        return IsAllowed(file->display_name, *static_cast<const Types*>(allowed));
    };
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_DISPLAY_NAME, accepts, const_cast<Types*>(&types), nullptr);
    return filter;
}

void AddPlaces(GtkFileChooser* chooser, const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        if (g_file_test(place.c_str(), G_FILE_TEST_IS_DIR))
            gtk_file_chooser_add_shortcut_folder(chooser, place.c_str(), nullptr);
    }
}

GtkWidget* CreateDialog(const FilePanelContent& content) {
    // The kind is the index, so a new kind needs its row at the same position in kLooks, or this
    // reads the wrong row or past the end.
    const Look& look = kLooks[static_cast<int>(content.kind)];
    const std::string title = content.title.empty() ? look.verb : ToValidUTF8(content.title);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), nullptr, look.action, "Cancel", GTK_RESPONSE_CANCEL,
                                                    look.verb, GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);

    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    if (!content.allowedTypes.empty())
        gtk_file_chooser_set_filter(chooser, CreateFilter(content.allowedTypes));
    AddPlaces(chooser, content.places);
    // An empty or vanished folder fails the test, and GTK then picks where the panel starts.
    if (g_file_test(content.folder.c_str(), G_FILE_TEST_IS_DIR))
        gtk_file_chooser_set_current_folder(chooser, content.folder.c_str());
    const std::string path = content.folder + '/' + content.file;
    // A name to save under need not exist yet, so it is only proposed as text. A file to open must
    // exist, and the folder must be given: without one, "a.txt" would be looked up as "/a.txt".
    if (content.kind == EFilePanelKind::Save)
        gtk_file_chooser_set_current_name(chooser, ToValidUTF8(content.file).c_str());
    else if (!content.folder.empty() && g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR))
        gtk_file_chooser_set_filename(chooser, path.c_str());
    return dialog;
}

/// A GTK panel enters every folder that the user opens. Where that folder is a bundle, the panel takes it as the
/// choice instead, with a response of its own: the panel would hold back an accepting one while nothing is selected.
/// Both must outlive the panel.
constexpr int kBundleChosen = 1;

struct SBundleWatch {
    const FilePanelContent& content;
    std::string bundle;
};

void TakeOpenedBundle(GtkFileChooser* chooser, SBundleWatch* watch) {
    const std::unique_ptr<char, decltype(&g_free)> folder(gtk_file_chooser_get_current_folder(chooser), g_free);
    // The panel also announces the folder it starts in.
    if (!folder || folder.get() == watch->content.folder || !IsAllowed(folder.get(), watch->content.allowedTypes))
        return;
    watch->bundle = folder.get();
    // GTK's own response codes are negative, so this positive one can't be mistaken for them.
    gtk_dialog_response(GTK_DIALOG(chooser), kBundleChosen);
}

void ChooseBundlesWhole(GtkWidget* dialog, SBundleWatch& watch) {
    const FilePanelContent& content = watch.content;
    // Without types IsAllowed accepts every name, and the first folder the user entered would be
    // taken as a bundle.
    if (content.kind == EFilePanelKind::Open && content.bundlesAreFiles && !content.allowedTypes.empty())
        g_signal_connect(dialog, "current-folder-changed", G_CALLBACK(TakeOpenedBundle), &watch);
}

/// Empty for Cancel.
std::string AskUser(const FilePanelContent& content) {
    std::string path;
    if (!CApplication::Load())
        return path;
    GtkWidget* dialog = CreateDialog(content);
    SBundleWatch watch{content, {}};
    ChooseBundlesWhole(dialog, watch);
    std::optional<int> response;
    RunModalDialog(dialog, response, [&] {
        const std::unique_ptr<char, decltype(&g_free)> chosen(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)),
                                                              g_free);
        // A bundle's path comes from the watch, since the chooser may have nothing selected. Any
        // other response leaves the path empty, which counts as Cancel.
        if (response == kBundleChosen)
            path = watch.bundle;
        else if (response == GTK_RESPONSE_ACCEPT && chosen)
            path = chosen.get();
    });
    return path;
}

bool ConfirmReplacing(const std::string& name) {
    CAlert alert({'"' + name + "\" already exists. Do you want to replace it?",
                  "Replacing it will overwrite its contents.",
                  EAlertStyle::Warning,
                  {"Cancel", "Replace"}});
    // "Replace" is the second button and answers 1001. Cancel (1000) and a dismissed box (-1) both
    // keep the existing file.
    return alert.RunModal() == CAlert::kFirstButton + 1;
}

} // namespace

Responder SetResponder(Responder responder) {
    return std::exchange(GetResponder(), std::move(responder));
}

/// GTK's own question before replacing would miss the file that only the appended type names.
std::optional<std::string> RunModal(const FilePanelContent& content) {
    for (FilePanelContent shown = content;;) {
        // Copied, so that a responder which sets another one while it runs isn't destroyed under
        // its own call.
        const Responder responder = GetResponder();
        const std::optional<std::string> scripted = responder ? responder(shown) : std::nullopt;
        std::string path = scripted ? *scripted : AskUser(shown);
        if (path.empty())
            return {};
        if (content.kind != EFilePanelKind::Save)
            return path;

        // An empty list allows every path, so front() is reached only when there is a type.
        if (!IsAllowed(path, content.allowedTypes))
            path += '.' + content.allowedTypes.front();
        // "/home/u/song" with type "wav" has become "/home/u/song.wav": the last slash is at 7, so
        // the folder is "/home/u/" and the file "song.wav". Without a slash, npos + 1 wraps to 0
        // and the whole path is the file.
        const size_t nameStart = path.rfind('/') + 1;
        shown.folder = path.substr(0, nameStart);
        shown.file = path.substr(nameStart);
        // When the user declines to replace the file, the loop shows the panel again with this
        // folder and name. A scripted path is returned without the question.
        if (scripted || !g_file_test(path.c_str(), G_FILE_TEST_EXISTS) || ConfirmReplacing(shown.file))
            return path;
    }
}

} // namespace Quarx::Platform::FilePanel
