/*
 * Turns the events of Beast's parser into one http::Request: the parser calls the on_ methods as
 * it reads the request line, the fields and the body, and they fill request_ step by step. A
 * handler that sets ec stops the parsing, which is how the bounds on fields and body are kept. The
 * data of a chunked body goes through the same on_body_impl as a plain one.
 */
#include "lista/request_parser.h"

#include <boost/beast/http/error.hpp>

namespace vartola::lista {

namespace beast_http = boost::beast::http;

RequestParser::RequestParser(std::uint64_t max_body_bytes) : max_body_bytes_(max_body_bytes) {
  header_limit(kMaxHeaderBytes);
  body_limit(max_body_bytes);
}

void RequestParser::on_request_impl(beast_http::verb, string_view method, string_view target, int,
                                    error_code&) {
  request_.method = std::string(method);
  http::SetTarget(request_, std::string(target));
}

void RequestParser::on_response_impl(int, string_view, int, error_code& ec) {
  ec = beast_http::error::bad_version;
}

void RequestParser::on_field_impl(beast_http::field, string_view name, string_view value,
                                  error_code& ec) {
  // Trailer fields of a chunked body count with the header's.
  if (request_.headers.size() >= kMaxHeaderFields) {
    ec = beast_http::error::header_limit;
    return;
  }
  if (http::SameName(name, "Expect") && http::SameName(value, "100-continue")) {
    expects_continue_ = true;
  }
  request_.headers.emplace_back(std::string(name), std::string(value));
}

void RequestParser::on_header_impl(error_code&) {}

void RequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& length,
                                      error_code& ec) {
  if (length && *length > max_body_bytes_) {
    ec = beast_http::error::body_limit;
    return;
  }
  // Reserved only after the check above, so a declared length cannot claim more memory than the
  // limit.
  if (length) request_.body.reserve(*length);
}

std::size_t RequestParser::on_body_impl(string_view body, error_code& ec) {
  if (request_.body.size() + body.size() > max_body_bytes_) {
    ec = beast_http::error::body_limit;
    return 0;
  }
  request_.body.append(body.data(), body.size());
  return body.size();
}

void RequestParser::on_chunk_header_impl(std::uint64_t size, string_view, error_code& ec) {
  // Refuses a chunk by its declared size, before its data is read. on_body_impl keeps the body at
  // or under the limit, so the subtraction cannot wrap.
  if (size > max_body_bytes_ - request_.body.size()) ec = beast_http::error::body_limit;
}

std::size_t RequestParser::on_chunk_body_impl(std::uint64_t, string_view body, error_code& ec) {
  return on_body_impl(body, ec);
}

void RequestParser::on_finish_impl(error_code&) {}

}  // namespace vartola::lista
