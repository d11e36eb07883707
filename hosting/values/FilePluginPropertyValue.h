#pragma once

#include "hosting/log/HostingLog.h"
#include "hosting/values/AudioPluginPropertyValue.h"
#include "hosting/values/PluginFolders.h"
#include "hosting/values/PluginPath.h"

#include <filesystem>

namespace Quarx::Audio::PluginHost {

/// The value of a format that finds a plug-in by the path of its file and an id within it. `ID()` stands for none.
template <class ID>
class TFilePluginPropertyValue : public CAudioPluginPropertyValue {
public:
    const System::CFilePath& GetPath() const { return m_path; }
    const ID& GetPluginID() const { return m_id; }

    /// The file's name stands in for one that is not known.
    Core::CCharString GetPluginName() const override {
        const Core::CCharString name = CAudioPluginPropertyValue::GetPluginName();
        return name.IsEmpty() ? m_path.GetFileNameWithoutExtension() : name;
    }

    /// The user's choice of a file. On failure the value is missing, and keeps the state of that plug-in for a later
    /// attempt.
    bool LoadPlugin(const char* path, ID id) {
        PluginHost::RememberChosenPlugin(path);
        return LoadTrustedPlugin(path, id);
    }

    /// What a document names: loaded only from the trusted folders, or when the user chose that file in this process,
    /// since loading runs the plug-in's code. Any other path leaves the value missing, and the refusal says why.
    bool LoadNamedPlugin(const char* path, ID id) {
        const std::vector<std::string> trusted = GetTrustedFolders();
        if (PluginHost::IsInPluginFolders(path, trusted) || PluginHost::IsChosenPlugin(path)) {
            if (RefusesAnotherPlugin(System::CFilePath(path).GetFileNameWithoutExtension(), path))
                return Adopt(nullptr, path, id);
            return LoadTrustedPlugin(path, id);
        }
        const std::string refusal = PluginHost::DescribeUntrustedPlugin(path, trusted, GetHowToTrustFolder());
        ReportToHostingLog(Core::IMessageLog::kError, refusal.c_str());
        SetLoadRefusal(refusal.c_str());
        return Adopt(nullptr, path, id);
    }

    /// Takes the same plug-in from another file, which the user chose. Changes nothing when it is not there.
    bool Relocate(const char* path) {
        PluginHost::RememberChosenPlugin(path);
        ID id = m_id;
        auto plugin = Instantiate(path, id);
        if (!plugin || id != m_id)
            return false;
        SetPlugin(std::move(plugin), path, id);
        return true;
    }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override {
        bool written = WriteHeader(stream, GetFormatName());
        written &= stream.WriteString(kPathItem, ToStoredPluginPath(m_path, GetFolder()));
        written &= WriteID(stream, kIDItem, m_id);
        written &= WriteState(stream);
        return stream.WriteString(kNameItem, GetPluginName()) && written;
    }

    /// Loads the plug-in that the record names, unless that is the present one.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override {
        const bool mapChanged = ReadIOMap(stream);

        System::CFilePath path = m_path;
        ID id = stream.HasChanged() ? m_id : ID();
        const bool pathRead = ReadPath(stream, path);
        const bool idRead = ReadID(stream, kIDItem, id);
        const bool reload = (pathRead || idRead) && (path != m_path || id != m_id);
        if (reload)
            LoadNamedPlugin(path, id);

        const bool stateRead = ReadState(stream);
        ReadName(stream);
        if (reload && !GetPlugin() && GetLoadRefusal().IsEmpty())
            ReportNotLoaded();
        if (mapChanged && !reload)
            UpdateIOConfigurationIfRunning(false);
        return (pathRead && (idRead || !IsIDRequired()) && stateRead) || stream.HasChanged();
    }

protected:
    /// Null on failure. On success `id` is that of the plug-in that came.
    virtual std::unique_ptr<Plugin::IAudioPlugin> Instantiate(const char* path, ID& id) const = 0;

    /// What is stored as "type".
    virtual const char* GetFormatName() const = 0;
    /// The folder to which stored paths are relative.
    virtual System::CFilePath GetFolder() const = 0;
    /// The file that a stored path names; see `FromStoredPluginPath`.
    virtual System::CFilePath ResolveStoredPath(const char* stored) const = 0;
    /// The folders from which a document may load plug-ins: the standard ones and those that the user set.
    virtual std::vector<std::string> GetTrustedFolders() const = 0;
    /// The end of a refusal's text: how the user adds a folder to the trusted ones.
    virtual const char* GetHowToTrustFolder() const = 0;

    virtual bool WriteID(Serialization::IWriteDataStream& stream, const char* name, const ID& id) const = 0;
    virtual bool ReadID(const Serialization::IReadDataStream& stream, const char* name, ID& id) const = 0;
    /// Whether a record without an id counts as damaged.
    virtual bool IsIDRequired() const { return true; }

private:
    bool LoadTrustedPlugin(const char* path, ID id) {
        SetLoadRefusal("");
        return Adopt(Instantiate(path, id), path, id);
    }

    /// Answers whether a plug-in came. A plug-in of another id does not get the stored state.
    bool Adopt(std::unique_ptr<Plugin::IAudioPlugin> plugin, const char* path, const ID& id) {
        if (id != m_id) {
            SetStoredName("");
            if (plugin)
                DropSavedState();
        }
        SetPlugin(std::move(plugin), path, id);
        return GetPlugin() != nullptr;
    }

    static constexpr const char* kPathItem = "path";
    static constexpr const char* kIDItem = "pluginID";

    void SetPlugin(std::unique_ptr<Plugin::IAudioPlugin> plugin, const char* path, const ID& id) {
        if (plugin)
            SetStoredName(plugin->GetProductInfo().GetName());
        else if (id == m_id)
            SavePluginState();
        m_path = path;
        m_id = id;
        InstallPlugin(std::move(plugin));
    }

    /// A record that names the present file leaves the path alone, since it does not tell the extension.
    bool ReadPath(const Serialization::IReadDataStream& stream, System::CFilePath& path) const {
        Core::CCharString stored;
        if (!stream.ReadText(kPathItem, stored))
            return false;
        if (stored != ToStoredPluginPath(path, GetFolder()).c_str())
            path = ResolveStoredPath(stored);
        return true;
    }

    void ReportNotLoaded() const {
        std::error_code error;
        const bool exists = std::filesystem::exists(m_path.c_str(), error);
        ReportPluginNotLoaded(GetPluginName(), m_path.c_str(),
                              exists ? "(its file would not load)" : "(no file is there)");
    }

    void ReadName(const Serialization::IReadDataStream& stream) {
        Core::CCharString name;
        if (stream.ReadText(kNameItem, name) || !stream.HasChanged())
            SetStoredName(name);
    }

    System::CFilePath m_path;
    ID m_id{};
};

} // namespace Quarx::Audio::PluginHost
