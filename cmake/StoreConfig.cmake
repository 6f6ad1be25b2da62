# Writes the game's store setting (the public key that checks receipts) from the build's key pair.
file(READ "${PUB_FILE}" pub)
string(STRIP "${pub}" pub)
file(WRITE "${OUT_FILE}" "{\n  \"receiptPublicKey\": \"${pub}\"\n}\n")
