// Finds, loads and keeps the vessel modules: one shared library per vessel class.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostTypes.h"
#include "base/Error.h"

class VESSEL;

namespace host {

struct Module {
    std::string className;
    std::filesystem::path path;
    void* library = nullptr;
    int version = 0;
    void (*initModule)(HINSTANCE) = nullptr;
    VESSEL* (*ovcInit)(OBJHANDLE, int) = nullptr;
    void (*ovcExit)(VESSEL*) = nullptr;
    int (*getModuleVersion)() = nullptr;
};

class ModuleLoader {
public:
    // The module of class C is the file "C.so" in the first of these directories that has one.
    void SetSearchPath(std::vector<std::filesystem::path> dirs) { searchPath = std::move(dirs); }

    // Loads the class's module on first use: asks its version and calls InitModule once.
    // Throws Error naming the file (and the symbol) when it cannot.
    Module& Get(const std::string& className);
    // Unloads every module and plug-in; the next Get loads afresh.
    void UnloadAll();
    // Plug-ins are modules of no vessel class (such as an MFD mode's): every "*.so" in these
    // directories. They are loaded and their InitModule called before the first vessel module, so
    // what they register is there when vessel modules look for it.
    void SetPluginPath(std::vector<std::filesystem::path> dirs) { pluginPath = std::move(dirs); }
    // Throws Error naming a file that cannot be loaded.
    void LoadPlugins();
    ~ModuleLoader() { UnloadAll(); }

private:
    std::vector<std::filesystem::path> searchPath, pluginPath;
    std::map<std::string, std::unique_ptr<Module>> modules;
    std::vector<void*> plugins;
    bool pluginsLoaded = false;
};

// The directories of modules and of plug-ins next to the running program.
std::filesystem::path DefaultModuleDirectory();
std::filesystem::path DefaultPluginDirectory();

}  // namespace host
