// Reads one request into the service's own Request with Beast's parser,
// and keeps the header within bounds: its bytes (the parser's limit) and
// its number of fields, counted here.
#pragma once

#include <boost/beast/http/basic_parser.hpp>

#include "lista/http.h"

namespace vartola::lista {

class RequestParser : public boost::beast::http::basic_parser<true> {
 public:
  static constexpr std::uint32_t kMaxHeaderBytes = 8192;
  static constexpr std::size_t kMaxHeaderFields = 100;

  explicit RequestParser(std::uint64_t max_body_bytes);

  // Whether the client waits for "100 Continue" before it sends the body.
  bool ExpectsContinue() const { return expects_continue_; }
  http::Request& request() { return request_; }

 private:
  using string_view = boost::beast::string_view;
  using error_code = boost::beast::error_code;

  void on_request_impl(boost::beast::http::verb, string_view method, string_view target,
                       int version, error_code& ec) override;
  void on_response_impl(int, string_view, int, error_code& ec) override;
  void on_field_impl(boost::beast::http::field, string_view name, string_view value,
                     error_code& ec) override;
  void on_header_impl(error_code& ec) override;
  void on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code& ec) override;
  std::size_t on_body_impl(string_view body, error_code& ec) override;
  void on_chunk_header_impl(std::uint64_t size, string_view extensions, error_code& ec) override;
  std::size_t on_chunk_body_impl(std::uint64_t remain, string_view body, error_code& ec) override;
  void on_finish_impl(error_code& ec) override;

  http::Request request_;
  std::uint64_t max_body_bytes_;
  bool expects_continue_ = false;
};

}  // namespace vartola::lista
