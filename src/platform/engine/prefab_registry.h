// Templates of scene objects by resource path: pools, saved objects and scenes build from them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hm {

class GameObject;

class PrefabRegistry {
public:
    // Fills a freshly created root object (named after the template) with its components and
    // children.
    using Builder = std::function<void(GameObject& root)>;

    void Register(std::string path, Builder builder);
    bool Contains(std::string_view path) const;
    const Builder* Find(std::string_view path) const;
    // The last part of the path, the name given to objects made from it.
    static std::string BaseName(std::string_view path);

private:
    std::map<std::string, Builder, std::less<>> _builders;
};

} // namespace hm
