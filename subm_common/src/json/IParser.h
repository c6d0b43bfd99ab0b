#pragma once
// The JSON recogniser as a character parser with a replaceable callback.

#include "json/IGenericCharParser.h"
#include "json/IParserCallback.h"

namespace JSON
{
class IParser : public Parse::IGenericCharParser
{
public:
    virtual void SetCallback(IParserCallback* callback) = 0;
    virtual IParserCallback* GetCallback() const = 0;
    // One of the parser error codes (0: no error).
    virtual int GetErrorCode() const = 0;
};
} // namespace JSON
