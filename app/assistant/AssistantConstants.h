#pragma once
// Fixed names and limits of the assistant: the service's hosts, the model ids,
// the settings keys and the key-store item. Kept in one place so that a host or
// a model id changes here only.
#include <QtGlobal>

#include <cstddef>

namespace hlm::app::assistant {

//! @name Service
//! @{
inline constexpr const char* kMessagesEndpoint = "https://api.anthropic.com/v1/messages";
inline constexpr const char* kApiVersion = "2023-06-01";
inline constexpr const char* kKeyConsoleHost = "console.anthropic.com";
inline constexpr const char* kKeyConsoleUrl = "https://console.anthropic.com/settings/keys";
//! @}

//! @name Models
//! @{
inline constexpr const char* kDeepModelId = "claude-opus-4-8";
inline constexpr const char* kDefaultModelId = "claude-sonnet-5";
//! Settings key of the deep-model switch (Boolean, absent means false).
inline constexpr const char* kDeepModelSettingsKey = "hmp.claudeDeepModel";
//! @}

//! @name Requests
//! @{
inline constexpr int kMaxTokens = 8192;
inline constexpr int kMaxHistoryMessages = 20;
//! Follow-up requests after tool rounds within one user turn.
inline constexpr int kMaxFollowUps = 4;
//! A request fails after this long without a byte sent or received.
inline constexpr int kRequestTimeoutMs = 60000;
//! One stream line longer than this is a broken stream, not a reply.
inline constexpr std::size_t kMaxStreamLineBytes = 8u * 1024u * 1024u;
//! The error body of a failed status is held whole; beyond this it is cut.
inline constexpr std::size_t kMaxErrorBodyBytes = 64u * 1024u;
//! An error body or message is shown as one line of at most this many bytes.
inline constexpr std::size_t kMaxErrorLineBytes = 300;
//! Tool calls one reply may make; the calls past it are refused with the reason,
//! so that a flood of calls neither runs nor lays out a bubble line per call.
inline constexpr std::size_t kMaxToolCallsPerReply = 32;
//! Streamed text is painted at most this often.
inline constexpr int kRepaintIntervalMs = 40;
//! A turn's reply text is cut here with a note. A response holds at most
//! kMaxTokens tokens, some 35,000 characters, so no reply of the service's
//! comes near; a longer stream would have the panel lay out megabytes of text
//! on every paint. [characters]
inline constexpr qsizetype kMaxReplyChars = 100000;
//! @}

//! @name Key store
//! @{
inline constexpr const char* kKeyStoreService = "pro.harlomet.HarlometPro";
inline constexpr const char* kKeyStoreAccount = "anthropic-api-key";
//! The older settings value the key is moved from; only read and removed.
inline constexpr const char* kLegacyKeySettingsKey = "hmp.claudeAPIKey";
//! @}

//! @name Attachments
//! @{
inline constexpr long long kMaxAttachmentBytes = 20LL * 1024 * 1024;
inline constexpr long long kNativePdfMaxBytes = 30LL * 1024 * 1024;
inline constexpr int kNativePdfMaxPages = 100;
inline constexpr int kTextCutCharacters = 12000;
inline constexpr int kWindowJpegQuality = 75;
//! @}

}  // namespace hlm::app::assistant
