/*
 * Holds the wording of the transfer's messages as compile-time UTF-8 strings that including
 * sources share. Spelling, punctuation and leading spaces are part of what is shown, so an edit
 * here changes the visible text. The comma escape takes three bytes in UTF-8, so byte length and
 * character count differ.
 */
#pragma once

// The transfer's own texts, exactly as the user sees them (UTF-8; "\uFF0C" is the full-width
// comma).
namespace TransferText {
inline constexpr const char* kOpenFailed =
    "Could not Open the Port,Please check whether the Port are occupied or the device are ok";
inline constexpr const char* kDetecting = "Now are detecting Communication Port,Please wait...";
inline constexpr const char* kWaiting = "Waiting the response from radio....";
inline constexpr const char* kCommunicationError =
    "Communication Error\uFF0CPlease check all the connections and the radio power";
inline constexpr const char* kModelMismatch =
    " Radio Type are not match for your setting\uFF0CIf you want continue,push ok button";
inline constexpr const char* kSendOrderError = " Error in the Send Order";
inline constexpr const char* kProgramInterrupt =
    " Program Interrupt\uFF0CPlease reset the radio and try again";
inline constexpr const char* kNotEnoughBytes = "not received enough  byte";
inline constexpr const char* kReadAckError = "Error had happen,please try again";
}  // namespace TransferText
