/*
 * File system helpers and a checked download built on them, with no state kept between calls. The
 * existence tests and CreateDirectory use the error_code forms, so a file system error reads as
 * "not there" or goes unreported instead of raising. GetMD5HashFromFile raises on failure, and
 * DownloadFile turns that, like its other std::exception failures, into a logged error and false.
 */
#include "assets/managers/LoadCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "assets/loading/AssetBundleLoadUtility.h"
#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/WebRequest.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Md5Util.h"

namespace fs = std::filesystem;

bool LoadCache::CheckResourceVesion(const std::string& version) {
    // The comparison is byte for byte: a file holding "1.2" and a line break does not match "1.2".
    // The existence test makes a missing file fail even when the version asked for is empty.
    const std::string path = engine::Application::persistentDataPath() + resourceVersionName;
    return IsExistFile(path) && FileToString(path) == version;
}

bool LoadCache::IsExistFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool LoadCache::IsExistDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void LoadCache::CreateDirectory(const std::string& path) {
    std::error_code error;
    if (!IsExistDirectory(path)) fs::create_directories(path, error);
}

std::string LoadCache::FileToString(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return in.bad() ? std::string() : text.str();
}

std::string LoadCache::GetMD5HashFromFile(const std::string& path) {
    try {
        // Raised inside the try, so a missing file gets the same message prefix as a failed hash.
        if (!IsExistFile(path)) throw std::runtime_error("no file " + path);
        return AssetBundleLoadUtility::ToLower(CsUtil::Util::Md5Util::Md5SumFile(path));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("GetMD5HashFromFile() fail,error:") + e.what());
    }
}

bool LoadCache::DownloadFile(const std::string& url, const std::string& path, const std::string& md5) {
    const std::string part = path + ".download";
    std::error_code ignored;
    try {
        auto request = engine::WebRequest::Get(url);
        // A blocking fetch must end even when the server stops sending.
        const int timeoutMs = static_cast<int>(GlobalConstants::GetHttpTimeOut() * 1000.0f);
        request->SetInactivityTimeout(timeoutMs);
        // Both limits are scaled from seconds to milliseconds, so 2.5 becomes 2500.
        request->SetConnectTimeout(static_cast<int>(GlobalConstants::GetHttpConnectionTimeOut() * 1000.0f));
        request->Send();
        request->Wait();
        if (request->result() != engine::WebResult::Success)
            throw std::runtime_error(request->error().empty() ? "download of " + url + " failed" : request->error());
        const long status = request->responseCode();
        if (status >= 400) throw std::runtime_error("download of " + url + " answered " + std::to_string(status));
        {
            // The inner scope closes the stream before the hash reads the file back.
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot write " + part);
            const std::string& body = request->body();
            // A body of 2500 bytes goes out as 1024, 1024 and 452; an empty body leaves an empty
            // file, which is still hashed.
            for (std::size_t at = 0; at < body.size(); at += 1024)
                out.write(body.data() + at, static_cast<std::streamsize>(std::min<std::size_t>(1024, body.size() - at)));
            out.flush();
            if (!out) throw std::runtime_error("cannot write " + part);
        }
        if (GetMD5HashFromFile(part) != AssetBundleLoadUtility::ToLower(md5)) {
            engine::EngineLog::Error("file down error: " + path);
            fs::remove(part, ignored);
            return false;
        }
        // This overload raises on failure, so a failed rename ends in the handler below, which
        // removes the partial file and reports false.
        fs::rename(part, path);
        return true;
    } catch (const std::exception& e) {
        engine::EngineLog::Error(e.what());
        fs::remove(part, ignored);
        return false;
    }
}
