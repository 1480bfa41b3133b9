#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace CsUtil::Util {

class Md5Util {
public:
    // Upper-case hexadecimal MD5 of the whole file; "" when no file is at the path. A file that
    // exists but cannot be read throws.
    static std::string Md5SumFile(const std::string& path);
    // Whether the text is an MD5 as the lists write one: 32 hexadecimal digits, in either case.
    static bool IsMd5Text(std::string_view text);
};

}  // namespace CsUtil::Util

namespace Framework::Util {

// A reusable MD5 hash object with the block-transform interface of a hash algorithm.
class MD5 {
public:
    using Bytes = std::vector<std::uint8_t>;

    MD5();
    virtual ~MD5();
    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

    static std::unique_ptr<MD5> Create();
    static std::unique_ptr<MD5> Create(std::string_view name);  // "MD5" only
    // Lower-case hexadecimal MD5 of the text's bytes.
    static std::string GetMd5String(std::string_view text);

    virtual void Dispose();
    virtual void Initialize();
    virtual bool CanReuseTransform() const { return true; }
    virtual bool CanTransformMultipleBlocks() const { return true; }
    virtual const Bytes& Hash() const;
    virtual int HashSize() const { return 128; }
    virtual int InputBlockSize() const { return 1; }
    virtual int OutputBlockSize() const { return 1; }

    Bytes ComputeHash(const Bytes& buffer);
    Bytes ComputeHash(const Bytes& buffer, int offset, int count);
    Bytes ComputeHash(std::istream& input);
    int TransformBlock(const Bytes& input, int offset, int count, Bytes* output, int outputOffset);
    Bytes TransformFinalBlock(const Bytes& input, int offset, int count);
    void Clear() { Dispose(); }

protected:
    virtual void HashCore(const std::uint8_t* data, std::size_t count);
    virtual Bytes HashFinal();

private:
    struct State;
    std::unique_ptr<State> state_;
    Bytes hash_;
};

class MD5CryptoServiceProvider : public MD5 {};

}  // namespace Framework::Util
