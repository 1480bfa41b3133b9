#pragma once
#include <span>
#include <string_view>

// The declared shape of every table, as the schema file states it: what the packer encodes, and
// what the generated classes were built from.
enum class ColumnType { Int, Long, Float, Bool, String, IntArray, FloatArray, StringArray };

struct ColumnSchema {
    std::string_view name;
    ColumnType type;
};

struct TableSchema {
    std::string_view className;
    std::string_view fileName;
    std::string_view flag;
    ColumnType keyType;
    bool registered;
    std::span<const ColumnSchema> columns;
};

class ConfSchema {
public:
    // All tables: the registered ones in registry order, then the others.
    static std::span<const TableSchema> Tables();
    // The table whose flag (class name without "Conf") is flag, or null.
    static const TableSchema* Find(std::string_view flag);
};
