#pragma once
// Child lookups by path that found nothing. A window binds its parts by path into a data-defined
// template, and a path the template lacks returns nothing and draws nothing: while a list is
// being kept, every such miss is added to it, so that a check of the scene can name it.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

class ChildLookups {
public:
    struct Miss {
        std::vector<std::string> from;  // the names from the root down to the object searched
        std::string path;
    };
    // Starts (a list) or stops (null) keeping the misses.
    static void Record(std::vector<Miss>* misses) { recording() = misses; }
    static void Missed(const Transform& from, std::string_view path);

    // While one lives, a lookup that misses is expected: the child is one a template may lack.
    class Optional {
    public:
        Optional() { ++depth(); }
        ~Optional() { --depth(); }
        Optional(const Optional&) = delete;
        Optional& operator=(const Optional&) = delete;
    };

private:
    static std::vector<Miss>*& recording() {
        static std::vector<Miss>* misses = nullptr;
        return misses;
    }
    static int& depth() {
        static int d = 0;
        return d;
    }
};

}  // namespace engine
