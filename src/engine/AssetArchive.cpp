/*
 * Opens zip archives held in memory, turns their entries into typed asset handles, and writes new
 * archives. A load finds its entry through a case-folded name index, reads it under a size limit
 * and passes the bytes to one decoder, which picks the format from the kind asked for, not from
 * the extension. An archive keeps each handle it decoded, so name and kind together decide whether
 * work is repeated. The zip handle reads straight from the archive's own byte buffer, so the
 * handle must be closed before those bytes go. Failures surface as exceptions, except skeleton
 * files that do not parse, which are logged.
 */
#include "engine/AssetArchive.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/AudioDecoder.h"
#include "engine/EngineLog.h"
#include "engine/ImageConversion.h"
#include "engine/JsonRead.h"
#include "engine/Material.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/AudioSource.h"
#include "engine/ViewTemplate.h"

namespace engine {

// Folds by hand rather than with the C library, so the result does not depend on the locale and
// the bytes of non-ASCII characters pass unchanged: "Assets/Icon.PNG" becomes "assets/icon.png".
// Index keys and lookups must both go through here, or names stop matching.
std::string AssetNameKey(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

namespace {
// Counts successful opens since the last reset, not archives open now: neither Unload nor the
// destructor lowers it.
int g_openCount = 0;

// The file name without folder and extension: what an engine names an asset it loaded.
std::string stem(const std::string& name) {
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // kept.
    std::string base = name.substr(name.find_last_of('/') + 1);
    const auto dot = base.find_last_of('.');
    // Only the last extension goes, and a leading dot does not start one: "ui/icon.big.png" gives
    // "icon.big", ".hidden" stays ".hidden".
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// No entry the client reads comes near this; a larger one is refused before it is read.
constexpr zip_uint64_t kMaxEntryBytes = zip_uint64_t{128} << 20;

// Width and height from a PNG header (the pixels are not decoded here), checked before the texture
// is made: an archive entry of a few bytes must not ask for gigabytes.
std::pair<int, int> pngSize(const std::string& name, const std::vector<std::uint8_t>& b) {
    int width = 0, height = 0;
    std::string error;
    if (!ImageConversion::ReadPngSize(b, width, height, &error)) throw std::runtime_error("entry " + name + ": " + error);
    return {width, height};
}

// The skeleton files a template's skeletal animations name, from beside it.
void AttachSkeletonFiles(ViewTemplate& tmpl, const std::string& name, const SiblingReader& read) {
    // Keeps the trailing slash, or is empty for a name without a folder: "ui/hero/hero.prefab"
    // with skeleton "body" looks for "ui/hero/body.json".
    const std::string folder = name.substr(0, name.find_last_of('/') + 1);
    for (const std::string& skeleton : tmpl.SkeletonNames()) {
        const std::string file = folder + skeleton + ".json";
        const std::optional<std::vector<std::uint8_t>> bytes = read(file);
        // An absent skeleton file is passed over without a log line. A reader that throws is not
        // caught here, so an entry that exists but cannot be read fails the whole template.
        if (!bytes) continue;
        try {
            auto data = SkeletonData::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file);
            // The data takes the name the template uses, whatever FromJson set, so that the two
            // agree.
            data->name = skeleton;
            tmpl.AddSkeletonFile(std::move(data));
        } catch (const SkeletonFileError& e) {
            EngineLog::Error(std::string(e.what()) + " (the skeleton plays undrawn)");
        }
    }
}

// A field of an entry's JSON object by type: one of another type is the entry's fault, reported as
// the loader reports every other (not as the JSON library's own exception).
template <class T>
T field(const std::string& name, const nlohmann::json& object, const char* key, T otherwise) {
    // `otherwise` is both the default and the output slot: an absent key returns it untouched, and
    // a present one must convert into it or the call throws.
    const auto it = object.find(key);
    if (it != object.end() && !ReadJson(*it, otherwise))
        throw std::runtime_error("entry " + name + ": \"" + key + "\" is not " + JsonKind<T>());
    return otherwise;
}

nlohmann::json jsonOf(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The final false turns parser exceptions off; a syntax error gives a discarded value instead,
    // which the next line reports under the entry's name.
    auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error("entry " + name + " is not a JSON object");
    return json;
}
}  // namespace

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::None: return "None";
    case AssetKind::Object: return "GameObject";
    case AssetKind::Material: return "Material";
    case AssetKind::Sprite: return "Sprite";
    case AssetKind::Texture: return "Texture2D";
    case AssetKind::AudioClip: return "AudioClip";
    case AssetKind::Text: return "TextAsset";
    case AssetKind::Archive: return "AssetBundle";
    case AssetKind::Manifest: return "AssetBundleManifest";
    case AssetKind::Component: return "Component";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

// One bad value rejects the whole manifest, so callers never see a partly filled one.
std::shared_ptr<ArchiveManifest> ArchiveManifest::FromText(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error("the archive manifest is not a JSON object");
    auto manifest = std::make_shared<ArchiveManifest>();
    for (const auto& [archive, list] : json.items()) {
        if (!list.is_array()) throw std::runtime_error("the manifest entry of " + archive + " is not a list");
        // Creates the key even when the list is empty, so an archive without dependencies still
        // appears in GetAllAssetBundles.
        auto& deps = manifest->deps_[archive];
        for (const auto& d : list) {
            if (!d.is_string()) throw std::runtime_error("the manifest entry of " + archive + " lists a non-name");
            deps.push_back(d.get<std::string>());
        }
    }
    return manifest;
}

// Matches the exact spelling, with no case folding, unlike entry names. The shared empty list lets
// an unknown archive return a reference too; other references last only as long as the manifest.
const std::vector<std::string>& ArchiveManifest::GetDirectDependencies(const std::string& archive) const {
    static const std::vector<std::string> none;
    const auto it = deps_.find(archive);
    return it == deps_.end() ? none : it->second;
}

// The map orders the names by key, so the result is sorted and does not follow the manifest text.
std::vector<std::string> ArchiveManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& [name, deps] : deps_) out.push_back(name);
    return out;
}

// Builds a new asset on every call; sharing is left to LoadAsset's cache. Without a sibling reader
// a template is still returned, just with no skeleton files attached.
AssetPtr DecodeAsset(const std::string& name, const std::vector<std::uint8_t>& bytes, AssetKind kind,
                     const SiblingReader& siblings) {
    switch (kind) {
    case AssetKind::Object: {
        auto tmpl = ViewTemplate::FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
        if (!tmpl) throw std::runtime_error("entry " + name + " is not a view template");
        if (siblings) AttachSkeletonFiles(*tmpl, name, siblings);
        return Asset::Make(stem(name), tmpl);
    }
    case AssetKind::Texture: {
        // A texture is drawn as it stands (a picture store's art), so it carries its pixels.
        auto texture = std::make_shared<Texture2D>(0, 0, stem(name));
        std::string error;
        if (!ImageConversion::LoadImage(*texture, bytes, &error)) throw std::runtime_error("entry " + name + ": " + error);
        return Asset::Make(stem(name), texture);
    }
    case AssetKind::Sprite: {
        // The texture gets its dimensions from the header but no pixels, unlike the Texture case
        // above, which decodes the picture in full.
        auto [w, h] = pngSize(name, bytes);
        auto sprite = Sprite::Create(std::make_shared<Texture2D>(w, h, stem(name)));
        sprite->name = stem(name);
        return Asset::Make(stem(name), sprite);
    }
    case AssetKind::AudioClip: {
        auto clip = std::make_shared<AudioClip>();
        clip->name = stem(name);
        std::string error;
        if (!AudioDecoder::Read(bytes, *clip, &error)) {
            // A clip of an older content version, still in a device's download cache until the
            // update replaces it, held only its length: it times its sources and is not heard.
            if (bytes.empty() || bytes.front() != '{') throw std::runtime_error("entry " + name + ": " + error);
            // {"length": 2.5} gives 2.5 seconds and an object without the key gives 1.0, while a
            // length of another type throws.
            clip->length = field(name, jsonOf(name, bytes), "length", 1.0f);
        }
        return Asset::Make(stem(name), clip);
    }
    case AssetKind::Material: {
        auto json = jsonOf(name, bytes);
        const std::string shaderName = field(name, json, "shader", std::string{});
        auto shader = Shader::Find(shaderName);
        // An unknown shader is registered under its name with an empty second argument, so a
        // material does not fail to load for want of its shader.
        if (!shader) shader = Shader::Register(shaderName, {});
        auto material = std::make_shared<Material>(shader, stem(name));
        // A tint is optional: [r, g, b, a] of "_Color".
        if (const auto tint = json.find("color"); tint != json.end() && tint->is_array() && tint->size() == 4) {
            Color c;
            float* parts[] = {&c.r, &c.g, &c.b, &c.a};
            // Parts that are not numbers keep Color's default: [1, "x", 0, 0.5] sets r, b and a
            // and leaves g. A list of any other size is ignored as a whole.
            for (std::size_t i = 0; i < 4; ++i)
                if ((*tint)[i].is_number()) *parts[i] = (*tint)[i].get<float>();
            material->set_color(c);
        }
        return Asset::Make(stem(name), material);
    }
    case AssetKind::Text: {
        auto text = std::make_shared<TextAsset>();
        text->name = stem(name);
        text->bytes = bytes;
        return Asset::Make(stem(name), text);
    }
    case AssetKind::Manifest:
        return Asset::Make(stem(name), ArchiveManifest::FromText(std::string(bytes.begin(), bytes.end())));
    // These kinds have no entry format, so they fall out of the switch to the throw below.
    case AssetKind::Component:
    case AssetKind::Archive:
    case AssetKind::None: break;
    }
    throw std::runtime_error(std::string("an archive entry cannot be loaded as ") + AssetKindName(kind));
}

// Runs before the members are destroyed, so the buffer libzip reads from is still there. After
// Unload the handle is null and there is nothing to close.
AssetArchive::~AssetArchive() {
    if (zip_) zip_discard(zip_);
}

std::shared_ptr<AssetArchive> AssetArchive::open(std::vector<std::uint8_t> bytes, std::string label) {
    // The zip library takes no bytes for an archive without entries; no archive is written so, and
    // an empty file is one whose writing never happened.
    if (bytes.empty()) throw std::runtime_error("cannot open archive " + label + ": the file is empty");
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AssetArchive> archive(new AssetArchive());
    // The bytes must reach their final place before libzip sees them: the source below neither
    // copies nor frees the buffer, so bytes_ must not change while zip_ is open.
    archive->bytes_ = std::move(bytes);
    archive->label_ = std::move(label);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive->bytes_.data(), archive->bytes_.size(), 0, &error);
    if (source) archive->zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive->zip_) {
        // A failed open leaves the source with the caller; after a successful one it belongs to
        // zip_ and goes with it.
        if (source) zip_source_free(source);
        // Copied before zip_error_fini, because the message belongs to the error object.
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error("cannot open archive " + archive->label_ + ": " + text);
    }
    zip_error_fini(&error);
    const zip_int64_t n = zip_get_num_entries(archive->zip_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* entry = zip_get_name(archive->zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!entry) continue;
        archive->names_.emplace_back(entry);
        // emplace keeps the first of several names that differ only in case: with "A.png" before
        // "a.png", lookups find "A.png", though both stay in names_.
        archive->index_.emplace(AssetNameKey(entry), i);
    }
    ++g_openCount;
    return archive;
}

std::shared_ptr<AssetArchive> AssetArchive::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read archive file " + path);
    // Reads the whole file at once, so it need not stay open or on disk afterwards. The extra
    // parentheses keep the line from parsing as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return open(std::move(bytes), path);
}

std::shared_ptr<AssetArchive> AssetArchive::LoadFromMemory(std::vector<std::uint8_t> bytes, std::string label) {
    return open(std::move(bytes), std::move(label));
}

// The limit is 134217728 bytes (128 << 20): that size passes and one byte more is refused. An
// entry whose size libzip does not know is refused with the same message.
std::vector<std::uint8_t> AssetArchive::readEntry(long long index) const {
    zip_stat_t st;
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0)
        throw std::runtime_error("cannot stat an entry of " + label_);
    // The size is the archive's word for it: checked before it is allocated.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes)
        throw std::runtime_error("entry " + std::string(st.name ? st.name : "?") + " of " + label_ + " is larger than " +
                                 std::to_string(kMaxEntryBytes) + " bytes");
    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!file) throw std::runtime_error("cannot open an entry of " + label_ + ": " + zip_strerror(zip_));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(st.size));
    // An empty entry skips the read and returns an empty vector. For others a short count or the
    // -1 of an error fails the comparison below, after the file is closed.
    const zip_int64_t got = out.empty() ? 0 : zip_fread(file, out.data(), out.size());
    zip_fclose(file);
    if (got != static_cast<zip_int64_t>(out.size())) throw std::runtime_error("cannot read an entry of " + label_);
    return out;
}

// Throws once unloaded, even for an asset still in the cache.
AssetPtr AssetArchive::LoadAsset(const std::string& name, AssetKind kind) {
    if (!zip_) throw std::runtime_error("archive " + label_ + " is unloaded");
    const std::string key = AssetNameKey(name);
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // The kind is part of the key, so one picture loaded as a sprite and as a texture gives two
    // handles. If decoding throws, the slot stays null and the next call tries again.
    auto& slot = loaded_[{key, kind}];
    if (!slot) {
        // Holds a bare `this`, which is enough because DecodeAsset uses the reader only during the
        // call.
        const SiblingReader siblings = [this](const std::string& entry) -> std::optional<std::vector<std::uint8_t>> {
            const auto at = index_.find(AssetNameKey(entry));
            if (at == index_.end()) return std::nullopt;
            return readEntry(at->second);
        };
        slot = DecodeAsset(names_[static_cast<std::size_t>(it->second)], readEntry(it->second), kind, siblings);
    }
    return slot;
}

// Works from the index, which Unload leaves in place, so a true answer does not mean that
// LoadAsset will still succeed.
bool AssetArchive::Contains(const std::string& name) const { return index_.count(AssetNameKey(name)) != 0; }

std::vector<std::string> AssetArchive::GetAllAssetNames() const { return names_; }

void AssetArchive::Unload(bool unloadAllLoadedObjects) {
    // Closed before bytes_ is released, since libzip still points into it. A second Unload finds
    // zip_ null but can still drop the cached handles.
    if (zip_) zip_discard(zip_);
    zip_ = nullptr;
    bytes_.clear();
    bytes_.shrink_to_fit();
    if (unloadAllLoadedObjects) loaded_.clear();
}

int AssetArchive::OpenCount() { return g_openCount; }
void AssetArchive::ResetOpenCount() { g_openCount = 0; }

// The open happens before the request exists, so a failure is thrown from this call and is never
// found by polling.
std::shared_ptr<ArchiveOpenRequest> LoadArchiveFromFileAsync(const std::string& path) {
    return std::make_shared<ArchiveOpenRequest>(AssetArchive::LoadFromFile(path));
}

std::shared_ptr<ArchiveOpenRequest> LoadArchiveFromMemoryAsync(std::vector<std::uint8_t> bytes, std::string label) {
    return std::make_shared<ArchiveOpenRequest>(AssetArchive::LoadFromMemory(std::move(bytes), std::move(label)));
}

// A name the archive lacks gives a finished request with a null asset.
std::shared_ptr<AssetLoadRequest> LoadAssetAsync(AssetArchive& archive, const std::string& name, AssetKind kind) {
    return std::make_shared<AssetLoadRequest>(archive.LoadAsset(name, kind));
}

void AssetArchiveWriter::Add(std::string name, std::vector<std::uint8_t> bytes) {
    entries_.emplace_back(std::move(name), std::move(bytes));
}

void AssetArchiveWriter::Add(std::string name, const std::string& text) {
    Add(std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Builds the zip in a memory source and then reads it back. The entries are left as they were, so
// more can be added and Finish called again.
std::vector<std::uint8_t> AssetArchiveWriter::Finish() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!out) throw std::runtime_error(std::string("cannot make an archive: ") + zip_error_strerror(&error));
    // Takes a second reference: closing or discarding the zip drops one, and the finished bytes
    // must still be readable afterwards.
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    if (!z) {
        zip_source_free(out);
        throw std::runtime_error(std::string("cannot make an archive: ") + zip_error_strerror(&error));
    }
    for (const auto& [name, bytes] : entries_) {
        zip_source_t* entry = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        // Adding an exact name twice replaces the earlier entry, while names differing only in
        // case are both written. A successful add hands the entry source to the zip; a failed one
        // leaves it to be freed here.
        if (!entry || zip_file_add(z, name.c_str(), entry, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (entry) zip_source_free(entry);
            // The text lives in the zip handle, so it is copied before the discard.
            const std::string text = zip_strerror(z);
            zip_discard(z);
            zip_source_free(out);
            throw std::runtime_error("cannot add " + name + " to an archive: " + text);
        }
    }
    // The entry buffers are read here, not when added, so entries_ must stay unchanged until this
    // returns. A failed close leaves the handle open, hence the discard.
    if (zip_close(z) != 0) {
        const std::string text = zip_strerror(z);
        zip_discard(z);
        zip_source_free(out);
        throw std::runtime_error("cannot write an archive: " + text);
    }
    std::vector<std::uint8_t> bytes;
    if (zip_source_open(out) == 0) {
        // Seeking to the end and asking the position gives the size; the source must then go back
        // to 0 before reading.
        zip_source_seek(out, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(out);
        zip_source_seek(out, 0, SEEK_SET);
        bytes.resize(static_cast<std::size_t>(size < 0 ? 0 : size));
        if (!bytes.empty()) zip_source_read(out, bytes.data(), bytes.size());
        zip_source_close(out);
    }
    zip_source_free(out);
    return bytes;
}

void AssetArchiveWriter::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and there is no folder to create.
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace engine
