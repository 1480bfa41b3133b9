#pragma once
// A small component for the resource-version file of the persistent data folder and for
// downloading one file checked against its MD5.

#include <string>

#include "engine/Component.h"

class LoadCache : public engine::Copyable<LoadCache> {
public:
    static constexpr const char* resourceVersionName = "/resourceVersion.txt";

    // True when "/resourceVersion.txt" in the persistent data folder holds exactly the text.
    static bool CheckResourceVesion(const std::string& version);
    static bool IsExistFile(const std::string& path);
    static bool IsExistDirectory(const std::string& path);
    static void CreateDirectory(const std::string& path);
    // The whole text of an existing file; empty when reading fails.
    static std::string FileToString(const std::string& path);
    // Lower-case hexadecimal; raises std::runtime_error "GetMD5HashFromFile() fail,error:<cause>".
    static std::string GetMD5HashFromFile(const std::string& path);
    // A blocking GET written to `path` when the body's MD5 equals `md5` (any letter case). The body
    // goes to a file beside `path` first, so a bad download never replaces a good file.
    static bool DownloadFile(const std::string& url, const std::string& path, const std::string& md5);
};
