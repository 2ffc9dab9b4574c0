#include "image/ChannelVocabulary.h"

#include "image/ChannelName.h"

bool IsNameCharacter(char c) {
    return NameCharToCode(c) != 0xFF;
}
