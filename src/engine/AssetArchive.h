#pragma once
// Asset archives: zip files (the documented container of PKWARE's application note, read with
// libzip) whose entries are assets named by their lower-case asset path
// ("assets/tavoskassets/gameuiprefab/window_dialog/window_dialog.prefab"). What an entry holds
// follows its extension: ".prefab" a view template (JSON), ".mat" a material ({"shader": name}),
// ".png" a picture (a sprite or a texture; the size is read from the header, the pixels are left
// to the renderer), ".ogg" an audio clip described as data ({"length": seconds}), anything else
// raw bytes. Names are found without regard to the case of A to Z.
//
// An archive opens from a file or from bytes in memory (a descrambled ".pkz" wrapper), at once or
// through a request that a loader polls; the headless engine completes requests when they are
// made, so a loader sees them done at its next step. Unloading an archive closes it and keeps the
// assets already taken from it alive (they are shared handles).
//
// The archive manifest is the asset "assetbundlemanifest" of the archive "assetbundles": a JSON
// object from each archive's relative name to the list of the archives it depends on directly.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"

struct zip;

namespace engine {

// Asset names and paths compare without ASCII case, in the archives and the asset folder alike.
std::string AssetNameKey(std::string name);

class ArchiveManifest {
public:
    // Raises std::runtime_error for text that is not a JSON object of string lists.
    static std::shared_ptr<ArchiveManifest> FromText(const std::string& text);
    // The direct dependencies of an archive in the manifest's order; empty when it lists none.
    const std::vector<std::string>& GetDirectDependencies(const std::string& archive) const;
    std::vector<std::string> GetAllAssetBundles() const;

private:
    std::map<std::string, std::vector<std::string>> deps_;
};

class AssetArchive : public std::enable_shared_from_this<AssetArchive> {
public:
    ~AssetArchive();
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;

    // Raise std::runtime_error with the cause when the file cannot be read or is no archive.
    static std::shared_ptr<AssetArchive> LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetArchive> LoadFromMemory(std::vector<std::uint8_t> bytes, std::string label = {});

    // The asset of that name as the given kind; null when the archive has no such entry. A second
    // load of one name and kind answers the same handle. Raises std::runtime_error for an entry
    // that does not decode as that kind, or after Unload.
    AssetPtr LoadAsset(const std::string& name, AssetKind kind);
    bool Contains(const std::string& name) const;
    // Entry names in the archive's order.
    std::vector<std::string> GetAllAssetNames() const;
    // Closes the archive. The assets taken from it stay alive with their holders; with
    // `unloadAllLoadedObjects` the archive also forgets them.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return zip_ == nullptr; }
    const std::string& label() const { return label_; }

    // Archives opened in this run, for tests that count shared opens.
    static int OpenCount();
    static void ResetOpenCount();

private:
    AssetArchive() = default;
    static std::shared_ptr<AssetArchive> open(std::vector<std::uint8_t> bytes, std::string label);
    std::vector<std::uint8_t> readEntry(long long index) const;

    std::vector<std::uint8_t> bytes_;
    zip* zip_ = nullptr;
    std::string label_;
    std::map<std::string, long long> index_;  // lower-case name -> entry index
    std::vector<std::string> names_;
    std::map<std::pair<std::string, AssetKind>, AssetPtr> loaded_;
};

// Another entry of the same archive (or folder) by name; empty when there is none.
using SiblingReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;

// Decodes entry bytes as the kind asked for (the rules at the top of this file). A view template
// takes the skeleton files of its skeletal animations from `siblings` ("<folder>/<skeleton>.json"
// beside it); a skeleton file that does not read is logged and its skeleton plays undrawn.
AssetPtr DecodeAsset(const std::string& name, const std::vector<std::uint8_t>& bytes, AssetKind kind,
                     const SiblingReader& siblings = {});

// A pending open or asset load that a loader polls. Done when made in the headless engine.
class ArchiveOpenRequest {
public:
    explicit ArchiveOpenRequest(std::shared_ptr<AssetArchive> archive) : archive_(std::move(archive)) {}
    bool isDone() const { return true; }
    const std::shared_ptr<AssetArchive>& assetBundle() const { return archive_; }

private:
    std::shared_ptr<AssetArchive> archive_;
};

class AssetLoadRequest {
public:
    explicit AssetLoadRequest(AssetPtr asset) : asset_(std::move(asset)) {}
    bool isDone() const { return true; }
    const AssetPtr& asset() const { return asset_; }

private:
    AssetPtr asset_;
};

// Asynchronous forms: the request, or a raised std::runtime_error as the synchronous forms.
std::shared_ptr<ArchiveOpenRequest> LoadArchiveFromFileAsync(const std::string& path);
std::shared_ptr<ArchiveOpenRequest> LoadArchiveFromMemoryAsync(std::vector<std::uint8_t> bytes, std::string label = {});
std::shared_ptr<AssetLoadRequest> LoadAssetAsync(AssetArchive& archive, const std::string& name, AssetKind kind);

// Writes an archive (the packer and test fixtures): entries in the order given.
class AssetArchiveWriter {
public:
    void Add(std::string name, std::vector<std::uint8_t> bytes);
    void Add(std::string name, const std::string& text);
    // The archive's bytes; raises std::runtime_error when libzip fails.
    std::vector<std::uint8_t> Finish() const;
    // Writes the bytes to a file, creating its folder.
    static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

private:
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries_;
};

}  // namespace engine
