/*
 * Turns records into bytes and back by handing each record's Fields a visitor, with the field's
 * compile-time type choosing its encoding. Writing and reading recurse through vectors, optional
 * records and nested records in the listed order. This code writes no field names or type tags, so
 * both directions need the same field order, the same types and the same flag argument. The two
 * public functions catch standard exceptions, log them and answer nullopt.
 */
#pragma once
// Object graphs to the byte-buffer format and back. There is no run-time reflection, so a record
// type lists its public fields once, in declaration order:
//   template <class Self, class V> static void Fields(Self& self, V&& v) { v(self.id); v(self.name); }
// Fields may be numbers, bool, char16_t, texts, enumerations, vectors, records and std::optional
// records (an absent record is the null flag's false).
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/EngineLog.h"
#include "foundation/ByteBuffer.h"

namespace foundation_detail {
// Stands in for a real visitor in the concept below: it accepts a field of any type and does
// nothing.
struct AnyField {
    template <class F>
    void operator()(F&) const {}
};
// Both forms must compile, because writing visits a const record and reading a mutable one. A
// Fields taking only a mutable Self& would fail the second.
template <class T>
concept StructRecord = requires(T& t, const T& c) {
    T::Fields(t, AnyField{});
    T::Fields(c, AnyField{});
};
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};
}  // namespace foundation_detail

class StructConvert {
public:
    using Bytes = std::vector<std::uint8_t>;
    // With the flag set, every record is preceded by a bool saying whether it is present. Bytes
    // written with one setting cannot be read with the other, as the fields would shift.
    static constexpr bool defaultIsReadWriteNullClassFlag = true;

    // The object's bytes, or none after logging why (an absent object among the reasons).
    template <foundation_detail::StructRecord T>
    static std::optional<Bytes> ToBytes(const T* obj, bool isReadWriteNullClassFlag = defaultIsReadWriteNullClassFlag) {
        try {
            if (!obj) throw std::invalid_argument("Value cannot be null.");
            ByteBuffer_Writer writer;
            writeRecord(writer, *obj, isReadWriteNullClassFlag);
            return writer.ToBytesAndClose();
        } catch (const std::exception& e) {
            engine::EngineLog::Error(e.what());
            return std::nullopt;
        }
    }

    // A new object read from the bytes; none for an absent one or after logging an error.
    template <foundation_detail::StructRecord T>
    static std::optional<T> ToStruct(const Bytes& bytes, bool isReadWriteNullClassFlag = defaultIsReadWriteNullClassFlag) {
        try {
            ByteBuffer_Reader reader(bytes);
            std::optional<T> out;
            // Reading into an optional takes the branch that consumes the leading flag written by
            // writeRecord. A false flag there gives nullopt with nothing logged.
            read(reader, out, isReadWriteNullClassFlag);
            return out;
        } catch (const std::exception& e) {
            engine::EngineLog::Error(e.what());
            return std::nullopt;
        }
    }

private:
    // With the flag, a record holding the single number 7 becomes true followed by 7; without it,
    // just 7.
    template <class T>
    static void writeRecord(ByteBuffer_Writer& w, const T& value, bool flag) {
        if (flag) w.Write(true);
        T::Fields(value, [&](const auto& field) { write(w, field, flag); });
    }

    template <class T>
    static void write(ByteBuffer_Writer& w, const T& value, bool flag) {
        using namespace foundation_detail;
        if constexpr (std::is_enum_v<T>) {
            // Enumerations take 32 bits whatever their underlying type, matching ReadInt32 on the
            // way back, so their values must fit.
            w.Write(static_cast<std::int32_t>(value));
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, char16_t> || std::is_same_v<T, std::string>) {
            w.Write(value);
        } else if constexpr (IsVector<T>::value) {
            // The count goes first because the reader has no other way to find the end; an empty
            // vector is just a 0.
            w.Write(static_cast<std::int32_t>(value.size()));
            for (const auto& e : value) write(w, e, flag);
        } else if constexpr (IsOptional<T>::value) {
            if (value) {
                writeRecord(w, *value, flag);
            } else if (flag) {
                w.Write(false);
            } else {
                // Without the flag an absent record has no representation, so the whole conversion
                // fails and ToBytes answers nullopt.
                throw std::invalid_argument("Object reference not set to an instance of an object.");
            }
        } else if constexpr (StructRecord<T>) {
            writeRecord(w, value, flag);
        } else {
            // The condition depends on T, so it is checked only when this branch is instantiated,
            // which happens just for types that no branch above accepts.
            static_assert(StructRecord<T>, "不支持转换的类型");
        }
    }

    template <class T>
    static void read(ByteBuffer_Reader& r, T& value, bool flag) {
        using namespace foundation_detail;
        // bool and char16_t also count as integral types, so their branches must stay ahead of the
        // integral one, which would pick a reader by size alone.
        if constexpr (std::is_same_v<T, bool>) {
            value = r.ReadBoolean();
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(r.ReadInt32());
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = r.ReadString();
        } else if constexpr (std::is_same_v<T, char16_t>) {
            value = r.ReadChar();
        } else if constexpr (std::is_same_v<T, float>) {
            value = r.ReadSingle();
        } else if constexpr (std::is_same_v<T, double>) {
            value = r.ReadDouble();
        } else if constexpr (std::is_integral_v<T>) {
            // Signed types are read as the unsigned type of the same width and then cast, which
            // keeps the bits: 0xFFFF read into a 16-bit signed field becomes -1.
            if constexpr (sizeof(T) == 1) value = static_cast<T>(r.ReadByte());
            else if constexpr (sizeof(T) == 2) value = static_cast<T>(r.ReadUInt16());
            else if constexpr (sizeof(T) == 4) value = static_cast<T>(r.ReadUInt32());
            else value = static_cast<T>(r.ReadUInt64());
        } else if constexpr (IsVector<T>::value) {
            const std::int32_t count = r.ReadInt32();
            // Nothing is reserved from the count; the vector grows only as elements are actually
            // read.
            if (count < 0) throw std::out_of_range("negative element count");
            value.clear();
            for (std::int32_t i = 0; i < count; ++i) {
                typename T::value_type e{};
                read(r, e, flag);
                value.push_back(std::move(e));
            }
        } else if constexpr (IsOptional<T>::value) {
            // Cleared first, so an absent record leaves no earlier value behind. Without the flag
            // the record is taken as present.
            value.reset();
            if (flag && !r.ReadBoolean()) return;
            typename T::value_type record{};
            readFields(r, record, flag);
            value = std::move(record);
        } else if constexpr (StructRecord<T>) {
            // A plain record field cannot express absence, so a false flag is an error that makes
            // ToStruct answer nullopt.
            if (flag && !r.ReadBoolean()) throw std::invalid_argument("an absent record where one is required");
            readFields(r, value, flag);
        }
    }

    // Does not touch the record's own flag; the caller has already consumed it.
    template <class T>
    static void readFields(ByteBuffer_Reader& r, T& record, bool flag) {
        T::Fields(record, [&](auto& field) { read(r, field, flag); });
    }
};
