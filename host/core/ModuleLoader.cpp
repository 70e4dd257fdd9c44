/*
 * Vessel modules are loaded on first use and kept by class name: Get loads the plug-ins once,
 * checks the name, finds "C.so" on the search path, opens it, resolves its four exports (each
 * required to lie in the module's own file), asks its version and calls InitModule before caching
 * it. UnloadAll closes every module, then every plug-in, and clears the plug-ins-loaded flag so
 * both load afresh later. A module that fails to load is closed again and not cached, so the next
 * Get for that class tries again.
 */
#include "ModuleLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "base/ProgramDirectory.h"
#include "base/Text.h"

namespace host {

namespace {

// Letters, digits, '_' and '-' only, at most 64 bytes: no '/' or '.' can enter the file name built
// from it, so the file stays inside a search directory.
bool ValidClassName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

template <class Fn>
void Resolve(Module& m, Fn& fn, const char* symbol) {
    // Only the module's own export counts, not one that a library it depends on happens to have.
    void* address = dlsym(m.library, symbol);
    Dl_info info{};
    // ovcInit's address marks the module's own file: an export counts only if dladdr puts it in
    // the same loaded object, compared by base address.
    void* own = dlsym(m.library, "ovcInit");
    Dl_info ownInfo{};
    if (!address || !dladdr(address, &info) || !own || !dladdr(own, &ownInfo) || info.dli_fbase != ownInfo.dli_fbase)
        throw Error("module " + m.path.string() + ": missing export '" + symbol + "'");
    fn = reinterpret_cast<Fn>(address);
}

}  // namespace

Module& ModuleLoader::Get(const std::string& className) {
    if (auto it = modules.find(className); it != modules.end()) return *it->second;
    // Plug-ins are loaded even before the class name is checked, on the first Get that finds
    // nothing cached.
    if (!pluginsLoaded) LoadPlugins();
    if (!ValidClassName(className)) throw Error("invalid vessel class name " + Quote(className));

    auto m = std::make_unique<Module>();
    m->className = className;
    const std::string file = className + ".so";
    std::string looked;
    for (const auto& dir : searchPath) {
        std::error_code ec;
        // An error while checking counts as no file; the list of paths looked at names only
        // directories before a hit.
        if (std::filesystem::exists(dir / file, ec)) {
            m->path = dir / file;
            break;
        }
        looked += (looked.empty() ? "" : ", ") + (dir / file).string();
    }
    // With an empty search path the message names just the file.
    if (m->path.empty())
        throw Error("no module for vessel class '" + className + "': " + (looked.empty() ? file : looked) + " not found");
    // RTLD_NOW makes an unresolved symbol fail here rather than later, during flight; RTLD_LOCAL
    // keeps one module's symbols from serving another's lookups.
    m->library = dlopen(m->path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m->library) throw Error("cannot load module " + m->path.string() + ": " + dlerror());
    try {
        Resolve(*m, m->ovcInit, "ovcInit");
        Resolve(*m, m->ovcExit, "ovcExit");
        Resolve(*m, m->initModule, "InitModule");
        Resolve(*m, m->getModuleVersion, "GetModuleVersion");
    } catch (...) {
        dlclose(m->library);
        throw;
    }
    // The version is asked before InitModule runs.
    m->version = m->getModuleVersion();
    m->initModule(reinterpret_cast<HINSTANCE>(m->library));
    return *modules.emplace(className, std::move(m)).first->second;
}

void ModuleLoader::UnloadAll() {
    // Vessel modules are closed before the plug-ins they may have used.
    for (auto& [name, m] : modules) dlclose(m->library);
    modules.clear();
    for (void* plugin : plugins) dlclose(plugin);
    plugins.clear();
    pluginsLoaded = false;
}

void ModuleLoader::LoadPlugins() {
    // Set before loading: after a plug-in fails, later calls to Get do not retry, and the plug-ins
    // opened before it stay loaded.
    pluginsLoaded = true;
    for (const auto& dir : pluginPath) {
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        // A missing or unreadable directory gives no entries rather than an error.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".so") files.push_back(entry.path());
        // Sorted so plug-ins load in path order whatever order the directory lists them in.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!library) throw Error("cannot load plug-in " + file.string() + ": " + dlerror());
            // Unlike a vessel module's exports, a plug-in's InitModule is not checked to lie in
            // its own file.
            auto init = reinterpret_cast<void (*)(HINSTANCE)>(dlsym(library, "InitModule"));
            if (!init) {
                dlclose(library);
                throw Error("plug-in " + file.string() + ": missing export 'InitModule'");
            }
            plugins.push_back(library);
            init(reinterpret_cast<HINSTANCE>(library));
        }
    }
}

// With no program directory known, both paths are relative to the working directory.
std::filesystem::path DefaultModuleDirectory() { return ProgramDirectory() / "modules"; }
std::filesystem::path DefaultPluginDirectory() { return ProgramDirectory() / "plugins"; }

}  // namespace host
