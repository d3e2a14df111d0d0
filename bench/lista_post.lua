-- wrk: the same refused POST again and again (POST_PATH, POST_BODY, POST_TYPE),
-- as the list's own page sends it.
wrk.method = "POST"
wrk.path = os.getenv("POST_PATH")
wrk.body = os.getenv("POST_BODY")
wrk.headers["Content-Type"] = os.getenv("POST_TYPE")
wrk.headers["Sec-Fetch-Site"] = "same-origin"
