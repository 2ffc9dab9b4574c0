/*
 * Tests name characters through the codec's mapping, so both agree.
 */
#include "image/ChannelVocabulary.h"

#include "image/FieldCodecs.h"

bool IsNameCharacter(char c) {
    return NameCharToCode(c) != 0xFF;
}
