/*
 * Carries an outcome as an error flag plus text, built through the two factories because the
 * constructor is private.
 */
#pragma once
#include <string>

// Success, or an error with a text.
class Result {
public:
    static const Result& Success() {
        // The flag means error, so success passes false; all callers share this one instance.
        static const Result success(false, {});
        return success;
    }
    static Result Error(std::string errorText) { return Result(true, std::move(errorText)); }

    bool IsError() const { return isError; }
    bool IsSuccess() const { return !isError; }
    const std::string& ErrorText() const { return errorText; }
    // Success yields the word "true", whereas ErrorText is empty then.
    std::string ToString() const { return isError ? errorText : "true"; }

private:
    Result(bool error, std::string text) : isError(error), errorText(std::move(text)) {}
    bool isError;
    std::string errorText;
};
