#include "persistence/FileManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace fs = std::filesystem;

namespace rd {
namespace {

std::string Format(std::string text, const std::string& a, const std::string& b, const std::string& c = {}) {
    auto put = [&text](const std::string& slot, const std::string& value) {
        size_t at = text.find(slot);
        if (at != std::string::npos) text.replace(at, slot.size(), value);
    };
    put("{0}", a);
    put("{1}", b);
    put("{2}", c);
    return text;
}

}  // namespace

bool FileManager::IsExists(const std::string& fileName) {
    std::string path = Storage::PathOf(fileName);
    std::error_code ec;
    bool exists = fs::exists(path, ec);
    if (ec) {
        Log::Error(Format("Failed to exists file {0} with exception {1}", path, ec.message()));
        return false;
    }
    return exists;
}

bool FileManager::DeleteFile(const std::string& fileName) {
    std::string path = Storage::PathOf(fileName);
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        Log::Error(Format("Failed to delete file {0} with exception {1}", path, ec.message()));
        return false;
    }
    return true;
}

bool FileManager::WriteToFile(const std::string& fileName, const std::string& fileContents) {
    std::string path = Storage::PathOf(fileName);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(fileContents.data(), std::streamsize(fileContents.size()));
    if (out) out.close();
    if (!out) {
        Log::Error(Format("Failed to write to {0} with exception {1}", path, "cannot write the file"));
        return false;
    }
    return true;
}

bool FileManager::LoadFromFile(const std::string& fileName, std::string& result) {
    std::string path = Storage::PathOf(fileName);
    result.clear();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        Log::Error(Format("Failed to read from {0} with exception {1}", path,
                          ec ? ec.message() : std::string("no such file")));
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        Log::Error(Format("Failed to read from {0} with exception {1}", path, "cannot read the file"));
        return false;
    }
    result = text.str();
    return true;
}

bool FileManager::MoveFile(const std::string& fileName, const std::string& newFileName) {
    std::string from = Storage::PathOf(fileName);
    std::string to = Storage::PathOf(newFileName);
    std::error_code ec;
    if (!fs::exists(from, ec)) {
        Log::Error(Format("Failed to move file from {0} to {1} with exception {2}", from, to,
                          ec ? ec.message() : std::string("no such file")));
        return false;
    }
    // rename replaces the destination in one step, so no moment lacks both files.
    fs::rename(from, to, ec);
    if (ec) {
        Log::Error(Format("Failed to move file from {0} to {1} with exception {2}", from, to, ec.message()));
        return false;
    }
    return true;
}

void FileManager::DeleteAllData() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Storage::Root(), ec)) {
        if (entry.is_directory()) continue;
        fs::remove(entry.path(), ec);
    }
    for (const auto& entry : fs::directory_iterator(Storage::Root(), ec))
        if (entry.is_directory()) fs::remove_all(entry.path(), ec);
}

bool FileManager::WriteToTempFile(const std::string& fileName, const std::string& fileContents) {
    std::string path = Storage::PathOf(fileName + kTempSuffix);
    if (!Storage::WriteAndSync(path, fileContents)) {
        Log::Error(Format("Failed to write to {0} with exception {1}", path, "cannot write the file"));
        return false;
    }
    return true;
}

void FileManager::SyncFolder() { Storage::SyncFolder(Storage::Root()); }

}  // namespace rd
