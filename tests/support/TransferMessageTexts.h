#pragma once

#include <string>

// The transfer's texts as the user must see them, written out here rather than taken from the
// code, so that a wrong text in the code fails the tests. The commas after "Error", "setting" and
// "Interrupt" are full-width (U+FF0C); the leading blanks and the two blanks in "enough  byte"
// belong to the texts.
namespace ExpectedText {
inline const std::string kOpenFailed =
    "Could not Open the Port,Please check whether the Port are occupied or the device are ok";
inline const std::string kDetecting = "Now are detecting Communication Port,Please wait...";
inline const std::string kWaiting = "Waiting the response from radio....";
inline const std::string kCommunicationError =
    "Communication Error，Please check all the connections and the radio power";
inline const std::string kModelMismatch =
    " Radio Type are not match for your setting，If you want continue,push ok button";
inline const std::string kSendOrderError = " Error in the Send Order";
inline const std::string kProgramInterrupt =
    " Program Interrupt，Please reset the radio and try again";
inline const std::string kNotEnoughBytes = "not received enough  byte";
inline const std::string kReadAckError = "Error had happen,please try again";
}  // namespace ExpectedText
