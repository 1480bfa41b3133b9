#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "foundation/Crypter.h"
#include "foundation/Md5Util.h"
#include "foundation/LogCapture.h"

using CsUtil::Crypto::Bytes;
using CsUtil::Crypto::CrypterAES;
using CsUtil::Crypto::CrypterDES;

namespace {

Bytes fromHex(const std::string& h) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
    return out;
}

std::string toHex(const Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto c : b) { s += d[c >> 4]; s += d[c & 15]; }
    return s;
}

template <class C>
std::string streamEncrypt(C& c, const Bytes& plain) {
    std::istringstream in(std::string(plain.begin(), plain.end()));
    std::ostringstream out;
    EXPECT_TRUE(c.Encrypt(in, out));
    const std::string s = out.str();
    return toHex(Bytes(s.begin(), s.end()));
}

}  // namespace

// The published CBC vectors: the stream form adds nothing but the final padding block.
TEST(CrypterTest, StreamFormMatchesPublishedVectors) {
    CrypterAES aes;
    aes.SetKey(fromHex("2b7e151628aed2a6abf7158809cf4f3c"), fromHex("000102030405060708090a0b0c0d0e0f"));
    EXPECT_EQ(streamEncrypt(aes, fromHex("6bc1bee22e409f96e93d7e117393172a")).substr(0, 32), "7649abac8119b246cee98e9b12e9197d");

    CrypterDES des;
    des.SetKey(fromHex("0123456789abcdef"), fromHex("1234567890abcdef"));
    const std::string text = "Now is the time for all ";
    const std::string cipher = streamEncrypt(des, Bytes(text.begin(), text.end()));
    EXPECT_EQ(cipher.substr(0, 48), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
    EXPECT_EQ(cipher.size(), 64u);  // a whole padding block follows a whole-block message

    const Bytes raw = fromHex(cipher);
    std::istringstream cin(std::string(raw.begin(), raw.end()));
    std::ostringstream back;
    EXPECT_TRUE(des.Decrypt(cin, back));
    EXPECT_EQ(back.str(), text);
}

TEST(CrypterTest, TextKeysDeriveTheSameKeyEverywhere) {
    CrypterAES one, two;
    one.SetKey(std::string_view("secret"), std::string_view("vector"));
    two.SetKey(std::string_view("secret"), std::string_view("vector"));
    EXPECT_EQ(toHex(one.Key()), "9f3ef83e75baafa6c545e4fe5fc47ef4");
    EXPECT_EQ(toHex(one.IV()), "842e26ddd9dc892ede9a82c237a1c190");
    CrypterDES des;
    des.SetKey(std::string_view("secret"), std::string_view("vector"));
    EXPECT_EQ(toHex(des.Key()), "9f3ef83e75baafa6");

    const Bytes data{1, 2, 3, 4, 5};
    const auto sealed = one.Encrypt(data);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(two.Decrypt(*sealed), data);
}

TEST(CrypterTest, ByteArraysCarryTheirLengthInsideThePadding) {
    CrypterAES aes;
    const auto empty = aes.Encrypt({});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 16u);
    EXPECT_EQ(aes.Decrypt(*empty), Bytes{});

    CrypterDES des;
    const Bytes twelve(12, 0xAB);
    const auto sealed = des.Encrypt(twelve);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->size(), 24u);
    EXPECT_EQ(des.Decrypt(*sealed), twelve);
}

TEST(CrypterTest, DamagedInputGivesNoneAndOneErrorEntry) {
    CrypterAES aes;
    const auto sealed = aes.Encrypt(Bytes(40, 7));
    ASSERT_TRUE(sealed);
    LogCapture log;
    EXPECT_FALSE(aes.Decrypt(Bytes(sealed->begin(), sealed->begin() + 16)));
    EXPECT_EQ(log.Of(engine::LogType::Error).size(), 1u);

    aes.Dispose();
    EXPECT_FALSE(aes.Encrypt(Bytes{1}));
    EXPECT_TRUE(aes.Key().empty());
}

TEST(Md5Test, DigestsOfTextsAndFiles) {
    using Framework::Util::MD5;
    EXPECT_EQ(MD5::GetMd5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5::GetMd5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5::GetMd5String("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_THROW(MD5::Create("SHA1"), std::invalid_argument);

    // Block by block reaches the same digest as one call.
    auto md5 = MD5::Create("MD5");
    const std::string text = "message digest";
    const MD5::Bytes bytes(text.begin(), text.end());
    md5->TransformBlock(bytes, 0, 7, nullptr, 0);
    md5->TransformFinalBlock(bytes, 7, 7);
    EXPECT_EQ(toHex(md5->Hash()), "f96b697d7cb7938d525a2f31aaf161d0");

    const auto dir = std::filesystem::temp_directory_path() / ("md5test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "empty.bin").string();
    std::ofstream(file).close();
    EXPECT_EQ(CsUtil::Util::Md5Util::Md5SumFile(file), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(CsUtil::Util::Md5Util::Md5SumFile((dir / "missing.bin").string()), "");
    std::filesystem::remove_all(dir);
}
