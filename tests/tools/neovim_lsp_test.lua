-- Neovim's built-in LSP client against `pairnet lsp`, run headless by
-- neovim_lsp_test.sh, which sets PAIRNET, NETWORK, PERSONAL and DOCUMENT.
--
-- It opens a Markdown file with misspelled words, one line of it with
-- non-ASCII letters and an astral character before them (so UTF-16 columns,
-- the client's, differ from both bytes and characters), and more in inline
-- code and a fenced block, which are no prose, and checks:
--   - the diagnostics come at the words' ranges as the protocol gives them
--     and, converted by Neovim, at the words in the buffer;
--   - the first code action of one is a quick fix that, applied, corrects the
--     buffer; Neovim then sends the edit as an incremental change, and the
--     diagnostics published for it are those of the corrected text;
--   - the add-word action's command adds the word to the personal word list
--     and its diagnostics go;
--   - the server shuts down and exits with status 0 when the client stops.
-- Only the API of Neovim 0.7 is used (vim.lsp.start_client, not the later
-- vim.lsp.start).  Any failure ends Neovim with status 1 and a message; every
-- wait is bounded.

local failures = 0
local function fail(message)
  failures = failures + 1
  io.stderr:write('FAIL: ' .. message .. '\n')
end
local function finish()
  if failures == 0 then
    vim.cmd('qall!')
  else
    vim.cmd('cquit 1')
  end
end

local ok, err = pcall(function()
  local published = {}  -- the params of each publishDiagnostics, in order
  local exit_code = nil
  local client_id = vim.lsp.start_client({
    name = 'pairnet',
    cmd = { os.getenv('PAIRNET'), 'lsp', '-n', os.getenv('NETWORK'), '-p', os.getenv('PERSONAL') },
    root_dir = vim.fn.getcwd(),
    handlers = {
      ['textDocument/publishDiagnostics'] = function(e, result, ctx, config)
        table.insert(published, result)
        return vim.lsp.diagnostic.on_publish_diagnostics(e, result, ctx, config)
      end,
    },
    on_exit = function(code) exit_code = code end,
  })
  if not client_id then
    fail('the client did not start')
    return
  end

  vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('DOCUMENT')))
  local buffer = vim.api.nvim_get_current_buf()
  vim.lsp.buf_attach_client(buffer, client_id)

  -- Waits until `count` diagnostics lists have come; the last one.
  local function diagnostics_number(count)
    if not vim.wait(10000, function() return #published >= count end, 20) then
      fail('no diagnostics numbered ' .. count .. ' within 10 s (' .. #published .. ' came)')
      return nil
    end
    return published[count].diagnostics
  end

  -- {line, start, end, word}, columns in UTF-16 units.
  local function check(diagnostics, expected, when)
    local got = {}
    for _, d in ipairs(diagnostics) do
      table.insert(got, string.format('%d:%d-%d', d.range.start.line, d.range.start.character, d.range['end'].character))
    end
    local want = {}
    for _, e in ipairs(expected) do table.insert(want, string.format('%d:%d-%d', e[1], e[2], e[3])) end
    if table.concat(got, ' ') ~= table.concat(want, ' ') then
      fail(when .. ': diagnostics at ' .. table.concat(got, ' ') .. ', expected ' .. table.concat(want, ' '))
    end
    -- Neovim's own conversion to byte columns must land on the words.
    vim.wait(1000, function() return #vim.diagnostic.get(buffer) == #expected end, 20)
    local converted = vim.diagnostic.get(buffer)
    table.sort(converted, function(a, b) return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col) end)
    for i, e in ipairs(expected) do
      local d = converted[i]
      if d == nil then
        fail(when .. ': Neovim holds no diagnostic for ' .. e[4])
      else
        local line = vim.api.nvim_buf_get_lines(buffer, d.lnum, d.lnum + 1, false)[1]
        local word = line:sub(d.col + 1, d.end_col)
        if word ~= e[4] then fail(when .. ': a diagnostic covers "' .. word .. '", expected "' .. e[4] .. '"') end
        if d.source ~= 'pairnet' then fail(when .. ': source ' .. tostring(d.source)) end
      end
    end
  end

  local first = diagnostics_number(1)
  if not first then return end
  -- Line 2 is "café naïve 😀 teh dgo sat on the mat.": "teh" starts at
  -- UTF-16 column 14 (byte 18, character 13).
  check(first, { { 2, 14, 17, 'teh' }, { 2, 18, 21, 'dgo' }, { 3, 9, 12, 'dgo' } }, 'on opening')
  local teh = first[1]
  if not teh.message:match('^teh: the %(%d%.%d%d%)$') then fail('message "' .. teh.message .. '"') end

  local answers = vim.lsp.buf_request_sync(buffer, 'textDocument/codeAction', {
    textDocument = { uri = vim.uri_from_bufnr(buffer) },
    range = teh.range,
    context = { diagnostics = { teh } },
  }, 10000)
  local actions = answers and answers[client_id] and answers[client_id].result
  if not actions or #actions < 2 then
    fail('code actions for "teh": ' .. vim.inspect(answers))
    return
  end
  if not actions[1].isPreferred or actions[1].kind ~= 'quickfix' then fail('first action ' .. vim.inspect(actions[1])) end
  vim.lsp.util.apply_workspace_edit(actions[1].edit, 'utf-16')
  local text = table.concat(vim.api.nvim_buf_get_lines(buffer, 0, -1, false), '\n')
  local corrected = '# Notes on the cat\n\ncafé naïve 😀 the dgo sat on the mat.\nIt was a dgo `cta`.\n\n```\nteh mta\n```'
  if text ~= corrected then fail('buffer after the quick fix:\n' .. text .. '\nexpected:\n' .. corrected) end

  local after_fix = diagnostics_number(2)
  if not after_fix then return end
  check(after_fix, { { 2, 18, 21, 'dgo' }, { 3, 9, 12, 'dgo' } }, 'after the quick fix')

  local add = nil
  answers = vim.lsp.buf_request_sync(buffer, 'textDocument/codeAction', {
    textDocument = { uri = vim.uri_from_bufnr(buffer) },
    range = after_fix[2].range,
    context = { diagnostics = { after_fix[2] } },
  }, 10000)
  for _, action in ipairs(answers and answers[client_id] and answers[client_id].result or {}) do
    if action.command then add = action.command end
  end
  if not add then
    fail('no add-word action for "dgo": ' .. vim.inspect(answers))
    return
  end
  answers = vim.lsp.buf_request_sync(buffer, 'workspace/executeCommand', add, 10000)
  if not answers or not answers[client_id] or answers[client_id].err then
    fail('adding "dgo": ' .. vim.inspect(answers))
  end
  local after_add = diagnostics_number(3)
  if not after_add then return end
  check(after_add, {}, 'after adding "dgo"')
  local personal = table.concat(vim.fn.readfile(os.getenv('PERSONAL')), '\n')
  if personal ~= 'dgo' then fail('personal word list holds "' .. personal .. '"') end

  vim.lsp.stop_client(client_id)
  if not vim.wait(10000, function() return exit_code ~= nil end, 20) then
    fail('the server did not exit within 10 s of the client stopping')
  elseif exit_code ~= 0 then
    fail('the server exited with status ' .. exit_code)
  end
end)
if not ok then fail('the script stopped: ' .. tostring(err)) end
finish()
