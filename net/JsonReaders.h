/*
 * Declares free functions that each answer one question about a JSON payload given as pointer and
 * length. Results come back by value, so they stay usable after the payload buffer is gone.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Pawnloom {

// One-shot readers over a payload's bytes, with the defaults of JsonPayload. Decoders that read several
// members parse once through JsonPayload instead.
std::string getJSONString(const char* name, const char* payload, std::size_t size);
int getJSONInt(const char* name, const char* payload, std::size_t size);
bool getJSONBool(const char* name, const char* payload, std::size_t size);
// Gives the bound for a loop over index with the two FromArray readers below, which take one
// member of one element a call.
int getJSONArraySize(const char* array, const char* payload, std::size_t size);
std::string getJSONStringFromArray(const char* array, const char* name, int index, const char* payload,
                                   std::size_t size);
int getJSONIntFromArray(const char* array, const char* name, int index, const char* payload,
                        std::size_t size);
std::vector<int> getJSONObjectArray(const char* array, const char* payload, std::size_t size);
// The outer vector holds the rows, so an element is reached as result[row][column].
std::vector<std::vector<int>> getJSONObjectDoubleDimensionArray(const char* array, const char* payload,
                                                                std::size_t size);
std::vector<std::vector<bool>> getJSONObjectDoubleDimensionBoolArray(const char* array, const char* payload,
                                                                     std::size_t size);

}  // namespace Pawnloom
